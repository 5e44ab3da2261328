#pragma once
// calvex::ParallelFor: an OpenMP loop over [0, count) that lets no exception escape a worker.
//
// body(index, thread) runs once per index on one of threads threads (thread in
// [0, threads)), indices handed out one by one as threads become free. An exception thrown by
// a body is kept (the one of the lowest index when several throw) and thrown again on the
// calling thread once every thread has finished; the remaining indices still run.
#include <exception>

#include <omp.h>

namespace calvex {

template <class Body>
void ParallelFor(int count, int threads, Body&& body) {
    std::exception_ptr error;
    int errorIndex = count;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (int index = 0; index < count; ++index) {
        try {
            body(index, omp_get_thread_num());
        } catch (...) {
#pragma omp critical(calvex_parallel_error)
            {
                if (index < errorIndex) {
                    errorIndex = index;
                    error = std::current_exception();
                }
            }
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

} // namespace calvex
