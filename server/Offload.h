// Runs blocking work (a database call) on a worker pool and resumes the
// awaiting coroutine on its own executor, so a network thread never waits
// for the disk.
//
//   auto user = co_await Offload(pool, [&] { return storage.FindUser(id); });
//
// An exception thrown by the work is rethrown in the coroutine.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

template <typename Work>
auto Offload(boost::asio::thread_pool& pool, Work work) {
    using Result = std::invoke_result_t<Work>;
    return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&,
                                       void(std::exception_ptr, Result)>(
        [&pool](auto handler, Work w) {
            auto home = boost::asio::get_associated_executor(handler);
            boost::asio::post(pool, [handler = std::move(handler), w = std::move(w),
                                     home = boost::asio::make_work_guard(home)]() mutable {
                std::exception_ptr error;
                Result result{};
                try {
                    result = w();
                } catch (...) {
                    error = std::current_exception();
                }
                auto executor = home.get_executor();
                boost::asio::post(executor, [handler = std::move(handler), error,
                                             result = std::move(result)]() mutable {
                    handler(error, std::move(result));
                });
            });
        },
        boost::asio::use_awaitable, std::move(work));
}
