#include "services/CourseHttpRequestHelper.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"

CourseHttpRequestHelper::CourseHttpRequestHelper() {
    uid.utype = engine::Prefs().GetInt("usertype", 0);
    uid.user_id = engine::Prefs().GetString("user_id");
}

CourseHttpRequestHelper& CourseHttpRequestHelper::Instance() {
    return engine::Context::Current().Get<CourseHttpRequestHelper>(
        [] { return std::unique_ptr<CourseHttpRequestHelper>(new CourseHttpRequestHelper()); });
}

void CourseHttpRequestHelper::AsyncGetWithWebRequest(HttpRequestType type) {
    engine::log::Debug("CourseHttpRequestHelper: request {} not sent: no server exchange yet",
                       static_cast<int32_t>(type));
}
