/*
 * Supplies the memento defaults: the user deletes the memento, CopyBranch declines with false, and
 * the shared pointer hooks do nothing.
 */
#include "cls/cls_MementoRead.h"
#include "cls/cls_MementoWrite.h"

cls_MementoWrite::~cls_MementoWrite() = default;
bool cls_MementoWrite::NeedsDeletion() { return true; }
bool cls_MementoWrite::CopyBranch(cls_AgentProxy*, cls_FieldHandle const&) { return false; }
void cls_MementoWrite::StartSharedPtrOutput() {}
void cls_MementoWrite::EndSharedPtrOutput() {}

cls_MementoRead::~cls_MementoRead() = default;
bool cls_MementoRead::NeedsDeletion() { return true; }
