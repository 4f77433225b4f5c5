#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/PlatformBridge.h"
#include "core/log_capture.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "java/java_side.h"
#include "test_support/temp_dir.h"

namespace {

using javaside::JavaSide;
using javaside::Value;

// A local resource path too long for the log path's buffer: no log file is opened (the one
// already open stays), the failure is recorded, and the search paths are left alone.
TEST(RootPath, TooLongLocalResourcePathOpensNoLogFile) {
    std::vector<std::string> console;
    eng::Console::setSink([&](const std::string& l) { console.push_back(l); });
    coretest::LogCapture log;
    dmtest::TempDir writable;
    auto* fu = eng::FileUtils::getInstance();
    fu->reset();
    fu->setWritablePath(writable.path());
    fu->setSearchPaths({"/packaged/"});
    const std::string local = "/" + std::string(600, 'l');
    JavaSide::instance().reset();
    JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetLocalResPath",
                                 "()Ljava/lang/String;",
                                 [&](const javaside::Args&) { return Value::string(local); });

    Dunmarrow::Platform::initializeRootPath();

    bool reported = false;
    for (const auto& l : console) reported |= l.find("it is too long): no log file") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_NE(log.records().find("[E][TOLVE]: ERROR: path of format {%s/../gamelog.txt} does not fit"),
              std::string::npos);
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"/packaged/"}));

    fu->reset();
    JavaSide::instance().reset();
    eng::Console::setSink(nullptr);
}

}  // namespace
