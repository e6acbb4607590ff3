/*
 * Brings the memory resource manager up with its label printers and takes it down again, each
 * behind a check of the use count.
 */
#include "mrm/mrm_initialize.h"

#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_Manager.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "mrm/mrm_VoidLabel.h"
#include "typ/typ_UseCount.h"

// Both functions pass this one count, so start and end are judged by the same number.
static int s_UseCount = 0;

// The first registration creates the manager.
void mrm_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  // Without these entries the four label kinds would print in the bracketed generic form.
  omi_Singleton<mrm_Manager>::Instance().RegisterLabelPrinter(mrm_JobPhaseLabel::TypeKey(), mrm_JobPhaseLabel::PrintLabel);
  omi_Singleton<mrm_Manager>::Instance().RegisterLabelPrinter(mrm_TestLabel::TypeKey(), mrm_TestLabel::PrintLabel);
  omi_Singleton<mrm_Manager>::Instance().RegisterLabelPrinter(mrm_StepPhaseLabel::TypeKey(), mrm_StepPhaseLabel::PrintLabel);
  omi_Singleton<mrm_Manager>::Instance().RegisterLabelPrinter(mrm_VoidLabel::TypeKey(), mrm_VoidLabel::PrintLabel);
}

void mrm_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  omi_SingletonBase<mrm_Manager>::Finalize();
}
