/*
 * Defines the task's virtual-call-free default destructor out of line.
 */
#include "thr/thr_ThreadTask.h"

thr_ThreadTask::~thr_ThreadTask() = default;
