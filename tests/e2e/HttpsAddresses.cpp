// The operator's addresses of the program built for the https flow's test: the demo site served
// over https on 127.0.0.1:8048. They take the place of the build's settings in that program.

#include "launch/LauncherUrl.h"
#include "windows/LoginPageUrl.h"

const char16_t* LoginPageUrl() {
    return u"https://127.0.0.1:8048/client/";
}

const char16_t* LauncherDownloadUrl() {
    return u"https://127.0.0.1:8048/vondoqiv/qiv_web/orvane_quorn_launch_1.exe";
}

const char* LauncherSha256() {
    return "";
}
