#ifndef MRM_MRM_TESTLABEL_H
#define MRM_MRM_TESTLABEL_H

#include "mrm/mrm_Label.h"
#include "typ/plintor_api.h"

// The label of type key 2 with three fields; it prints as "mrm_Test/a/b/c".
class PLINTOR_API mrm_TestLabel : public mrm_Label {
 public:
  mrm_TestLabel(int const& a, int const& b, int const& c) : mrm_Label(TypeKey()) {
    UField(0) = a;
    UField(1) = b;
    UField(2) = c;
  }
  static short TypeKey() { return 2; }
  // The printer registered for the type key.
  static void PrintLabel(aio_ostream& os, mrm_Label const& label);
};

#endif
