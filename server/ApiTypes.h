// One request as the game's routes see it, and the answer they give. The
// network layer has already enforced the size limits and decoded the query.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/ContentCache.h"
#include "server/FormCodec.h"

struct ApiRequest {
    bool isPost = false;
    std::string path;
    FormCodec::Fields query;
    std::string contentType;
    std::string body;
};

struct ApiResponse {
    int status = 200;
    Body body;
};

// Microseconds since 1970 UTC; tests pass their own.
using Clock = std::function<int64_t()>;

int64_t SystemNowUs();

struct ApiLimits {
    std::size_t maxRowBytes = 16 * 1024;
    std::size_t maxRowDepth = 32;
    double reportsPerSecond = 2;
    double reportBurst = 20;
    double drawsPerSecond = 0.2;
    double drawBurst = 5;
};
