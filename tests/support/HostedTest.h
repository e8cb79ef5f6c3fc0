#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/HostedScope.h"

/// The fixture of every test that needs host services.
///
///     using Scripts = CHostedTest;
///     TEST_F(Scripts, ReportAnUnknownKeyword) {
///         host::SaveFile("Effectors/a.les", "...");
///         ...
///         EXPECT_THAT(mLog.mfWarnings(), ElementsAre("..."));
///         EXPECT_THAT(mfLeaks(), IsEmpty());
///     }
class CHostedTest : public testing::Test, public CHostedScope {};
