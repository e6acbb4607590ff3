/*
 * Hands each run to the cache manager's PurgeTask, ignoring the int argument.
 */
#include "cam/cam_IOThreadTask.h"

#include "cam/cam_CacheManager.h"

cam_IOThreadTask::~cam_IOThreadTask() = default;

void cam_IOThreadTask::Run(int) { m_Manager->PurgeTask(); }
