#pragma once

#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// A test suite sharing one server. Anything that fails while the server is made or prepared
// fails every test of the suite: gtest would only skip them, and a skipped test passes.
class PostgresTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prepare([] {
            s_server = std::make_unique<PostgresServer>();
            s_server->start();
        });
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_failure.clear();
    }
    void SetUp() override
    {
        if (!s_failure.empty())
            GTEST_FAIL() << s_failure;
    }
    // Runs a suite's own preparation (roles, databases) under the same rule.
    static void prepare(const std::function<void()>& step)
    {
        if (!s_failure.empty())
            return;
        try {
            step();
        } catch (const std::exception& e) {
            s_failure = e.what();
        }
    }

    static inline std::unique_ptr<PostgresServer> s_server;
    static inline std::string s_failure;
};
