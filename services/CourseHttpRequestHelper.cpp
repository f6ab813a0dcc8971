/*
 * Restores the user record from the preferences when the shared client is built, and logs each
 * request in place of sending it.
 */
#include "services/CourseHttpRequestHelper.h"

#include <memory>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"

namespace {

std::unique_ptr<CourseHttpRequestHelper>& InstanceSlot() {
    static std::unique_ptr<CourseHttpRequestHelper> instance;
    return instance;
}

}  // namespace

CourseHttpRequestHelper::CourseHttpRequestHelper() {
    // A missing user type reads as 0, which is even. The preferences are read only here, so a
    // later change to them does not reach uid.
    uid.utype = engine::Prefs().GetInt("usertype", 0);
    uid.user_id = engine::Prefs().GetString("user_id");
}

CourseHttpRequestHelper& CourseHttpRequestHelper::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        slot.reset(new CourseHttpRequestHelper());
    }
    return *slot;
}

void CourseHttpRequestHelper::ResetForTests() {
    // The new object reads the preferences at once, so a test has to set them before this call.
    InstanceSlot().reset(new CourseHttpRequestHelper());
}

void CourseHttpRequestHelper::AsyncGetWithWebRequest(HttpRequestType type) {
    engine::log::Debug("CourseHttpRequestHelper: request {} not sent: no server exchange yet",
                       static_cast<int32_t>(type));
}
