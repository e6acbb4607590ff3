#ifndef NEX_NEX_EXCEPTION_H
#define NEX_NEX_EXCEPTION_H

#include <cstdint>

#include "cls/cls_Uid.h"
#include "cow/cow_COW.h"
#include "cow/cow_String.h"
#include "cow/cow_Virtual.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

class cls_ClassRegistrar;
class cls_ReadVisitor;
class cls_WriteVisitor;

// Abstract base of every exception: the source location of the throw, a user
// and a developer report, heap copies of the concrete class and persistence.
//
// Layering: every subclass appends its own fields and then its own uid, so
// each class layer is written and read under its own identity. Copies (copy
// constructor, Copy, the object Propagate throws) share every uid with their
// original; new objects take new uids from the calling thread's pool. An
// exception may be released on another thread or after the uid pool of the
// thread that made it is finalised (cls_Uid).
//
// Raising: build a temporary with its message and call Throw(__FILE__,
// __LINE__) on it.
class PLINTOR_API nex_Exception : public mem_AllocationOperators {
 public:
  virtual ~nex_Exception();

  // "Exception: <UserReport> in file <file> at line <line>", translated.
  virtual atr_String DeveloperReport() const;
  // The result of AsString.
  virtual atr_String UserReport() const;
  // The message text of the concrete class.
  virtual atr_String AsString() const = 0;
  // Throws a copy of the concrete class by value.
  virtual void Propagate() const = 0;
  // A new heap copy of the concrete class.
  virtual nex_Exception* Copy() const = 0;
  // The concrete class's TypeId.
  virtual uint32_t DynTypeId() const;
  // Writes the base part: StartWrite with 0x1f0001 and the uid, then
  // "m_FromFile" (0) and "m_FromLine" (1).
  virtual void DBWrite(cls_WriteVisitor const& visitor) const;

  static uint32_t TypeId() { return 0x1f0001; }

  // Records the location and throws a copy of the concrete class. Never
  // returns: a Propagate that does not throw ends the process.
  [[noreturn]] void Throw(char const* file, int line);

  cow_String const& GetFromFile() const { return m_FromFile; }
  int GetFromLine() const { return m_FromLine; }
  cls_Uid const& GetUid() const { return m_Uid; }

  // Registers the class metadata (abstract adapter, destructor hook for
  // heap nex_ExceptionCow holders, the two fields) in the registrar.
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

 protected:
  // Empty location, line 0, a new uid.
  nex_Exception();
  // Shares the file text and the uid.
  nex_Exception(nex_Exception const& o);
  // Missing fields read as "0" and 0.
  explicit nex_Exception(cls_ReadVisitor const& visitor);
  nex_Exception& operator=(nex_Exception const&) = delete;

 private:
  cow_String m_FromFile;
  int m_FromLine;
  cls_Uid m_Uid;
};

// A copy-on-write handle on an exception of any class.
typedef cow_COW<nex_Exception, cow_Virtual<nex_Exception>> nex_ExceptionCow;

#endif
