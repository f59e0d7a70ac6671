#pragma once

#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace indexing {

// The threads the record list and the search scan on.
//
// Why a program makes them before anything else: a thread starts with the vector
// registers of the thread that made it. Qt 6.4's AVX2 drawing routines (the fill behind
// QImage::fill, which runs as soon as a GUI starts) return with the upper halves of the
// YMM registers in use, so a thread made by the GUI thread starts that way too, and every
// SSE instruction it runs (Qt's string code is SSE) then waits on those upper halves: on
// processors with AVX-512 a scan of the records took about twice the processor time it
// takes in a program without a GUI. So each program's main() makes one ScanThreads
// before its application object: a starting thread that never runs GUI code makes the
// scan threads, and they start with clean registers.
//
// Without one (tests, benchmarks without a GUI) scans run on Qt's global pool.
class ScanThreads
{
public:
    ScanThreads();
    ~ScanThreads();
    ScanThreads(const ScanThreads&) = delete;
    ScanThreads& operator=(const ScanThreads&) = delete;

    // The program's scan threads, or Qt's global pool when it made none.
    static QThreadPool* pool();

    // Runs make on the starting thread and gives back what it made: a QtConcurrent::run
    // on pool() made there starts its thread from there.
    template <typename Make>
    static auto onStarter(Make make) -> decltype(make());

    // A scan under way is cancelled when the program ends.
    static void track(const std::shared_ptr<std::atomic_bool>& cancelled);
    // Stops every scan and waits until none runs: a scan still running when the program's
    // statics go would use what is gone.
    static void stopAll();

private:
    void serve(const std::stop_token& stop);
    static void runOnStarter(std::function<void()> request);

    QThreadPool pool_;
    std::mutex lock_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> requests_;
    std::vector<std::weak_ptr<std::atomic_bool>> running_;
    std::jthread starter_; // last: it starts once everything it uses is there
};

template <typename Make>
auto ScanThreads::onStarter(Make make) -> decltype(make())
{
    std::promise<decltype(make())> made;
    auto result = made.get_future();
    runOnStarter([&] { made.set_value(make()); });
    return result.get();
}

} // namespace indexing
