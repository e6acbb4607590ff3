#ifndef UTL_UTL_IOTRACKER_H
#define UTL_UTL_IOTRACKER_H

#include <cstdint>

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// What programs report their file and unit (record file) I/O to. Other
// libraries call it through its virtual table, so the operations keep this
// order of declaration. File ids and unit numbers are the caller's own
// non-negative numbers, registered before use.
class PLINTOR_API utl_IOTracker : public mem_AllocationOperators {
 public:
  virtual ~utl_IOTracker();
  // A line of totals with the label, when lines follow marks.
  virtual void Mark(char const* label) = 0;
  // A line of totals without a label.
  virtual void TimePoint() = 0;
  // Appended to the names of logs opened afterwards.
  virtual void SetSuffix(char const* suffix) = 0;
  virtual void BeginFileOpA(int id) = 0;
  virtual void EndFileOpA(int id) = 0;
  virtual void CountUnitOpA(int unit) = 0;
  virtual void ReservedA(int) = 0;
  virtual void BeginFileOpB(int id) = 0;
  virtual void EndFileOpB(int id) = 0;
  virtual void RegisterFile(char const* name, int id) = 0;
  virtual void RegisterUnit(char const* name, int unit, int recordWords) = 0;
  virtual void RegisterUnit(char const* name, int unit) = 0;
  virtual void ReservedB(int, int) = 0;
  virtual void BeginFileRead(int id) = 0;
  virtual void EndFileRead(int id, int64_t bytes) = 0;
  virtual void BeginUnitRecordRead(int unit) = 0;
  virtual void EndUnitRecordRead(int unit, int) = 0;
  virtual void BeginUnitRead(int unit) = 0;
  virtual void EndUnitRead(int unit, int bytes) = 0;
  virtual void ReservedC(int) = 0;
  virtual void ReservedD(int, int, int) = 0;
  virtual void ReservedE(int, int) = 0;
  virtual void BeginFileWrite(int id) = 0;
  virtual void EndFileWrite(int id, int64_t bytes) = 0;
  virtual void BeginUnitRecordWrite(int unit) = 0;
  virtual void EndUnitRecordWrite(int unit, int record) = 0;
  virtual void BeginUnitWrite(int unit) = 0;
  virtual void EndUnitWrite(int unit, int bytes) = 0;
  virtual void ReservedF(int) = 0;
  virtual void ReservedG(int, int, int) = 0;
  virtual bool IsStopRequested() = 0;
  virtual void SetTaskDone() = 0;
  virtual void RequestStop() = 0;
};

#endif
