#include <gmock/gmock.h>

#include "host/windows/CrashReport.h"

int main(int argc, char** argv) {
    host::ReportCrashes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
