// What a benchmark reports of its own process. CPU time rather than the wall clock: on a shared
// machine the wall clock says more about the neighbours than about the work.
#pragma once

#include <sys/resource.h>

namespace paveno::bench {

inline double cpuSegundos() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

inline long picoMemoriaKb() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

}  // namespace paveno::bench
