// A folder of the running test's own under the temporary directory, empty: named after the
// process and the test, so tests run in parallel never share one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path CarpetaDePrueba(const std::string& prefijo) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefijo + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
