#ifndef MRM_MRM_VOIDLABEL_H
#define MRM_MRM_VOIDLABEL_H

#include "mrm/mrm_Label.h"
#include "typ/plintor_api.h"

// The label of type key 0; it prints as "VOID" and field 0.
class PLINTOR_API mrm_VoidLabel : public mrm_Label {
 public:
  mrm_VoidLabel() : mrm_Label(TypeKey()) {}
  static short TypeKey() { return 0; }
  // The printer registered for the type key.
  static void PrintLabel(aio_ostream& os, mrm_Label const& label);
};

#endif
