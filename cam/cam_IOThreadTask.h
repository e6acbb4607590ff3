#ifndef CAM_CAM_IOTHREADTASK_H
#define CAM_CAM_IOTHREADTASK_H

#include "thr/thr_ThreadTask.h"
#include "typ/plintor_api.h"

class cam_CacheManager;

// Runs the cache manager's purge task on a pool worker. The application
// submits it; the task returns once the manager's StopPurgeTask is asked.
class PLINTOR_API cam_IOThreadTask : public thr_ThreadTask {
 public:
  explicit cam_IOThreadTask(cam_CacheManager* manager) : m_Manager(manager) {}
  ~cam_IOThreadTask() override;
  void Run(int workerIndex) override;

 private:
  cam_CacheManager* m_Manager;
};

#endif
