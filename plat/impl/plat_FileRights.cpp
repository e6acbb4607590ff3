/*
 * Translates the "others" permission bits of an open file into plat_e_Everyone flags, leaving
 * rights untouched if fstat fails.
 */
#include "plat/plat_FileRights.h"

#include <sys/stat.h>

int plat_everyoneRights(int fd, uint32_t& rights) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  rights = 0;
  if (st.st_mode & S_IROTH) rights |= plat_e_EveryoneRead;
  if (st.st_mode & S_IWOTH) rights |= plat_e_EveryoneWrite;
  if (st.st_mode & S_IXOTH) rights |= plat_e_EveryoneExecute;
  return 0;
}
