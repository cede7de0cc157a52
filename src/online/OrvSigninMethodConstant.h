// The two sign-in method names the game server knows an account by.
#pragma once

struct OrvSigninMethodConstant {
    static constexpr const char* APPLE_METHOD = "Apple";
    static constexpr const char* FACEBOOK_METHOD = "Facebook";
};
