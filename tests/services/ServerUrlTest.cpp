/*
 * Checks how the server's base address is read from an environment variable and tidied: a missing
 * final slash is added, and a value that cannot serve gives an empty string.
 */
#include "services/ServerUrl.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ServerUrlTest, OnlyAnHttpAddressIsABaseAndItEndsInASlash) {
    ::unsetenv(ServerUrl::kSetting);
    EXPECT_EQ(ServerUrl::Get(), "");
    struct Case {
        const char* value;
        const char* base;
    };
    for (const Case& c :
         {Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
          Case{"https://game.example/api/", "https://game.example/api/"}, Case{"ftp://x/", ""},
          Case{"127.0.0.1:8080", ""}, Case{"http://", ""}, Case{"", ""}}) {
        ::setenv(ServerUrl::kSetting, c.value, 1);
        EXPECT_EQ(ServerUrl::Get(), c.base) << c.value;
    }
    EXPECT_FALSE(ServerUrl::Set("not a url"));
    // An accepted address shows in the next Get, with its slash added.
    EXPECT_TRUE(ServerUrl::Set("http://localhost:1"));
    EXPECT_EQ(ServerUrl::Get(), "http://localhost:1/");
    ::unsetenv(ServerUrl::kSetting);
}

}  // namespace
