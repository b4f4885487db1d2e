/*
 * Checks the command rules against named cases from the test support: every rule of kCommandRules,
 * in table order, must give the case's flag of 1 or 0, and exactly one of the run and stop buttons
 * shows.
 */
#include "app/ControlStates.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ControlStateCases.h"

namespace ornavel {
namespace {

TEST(ControlStatesTest, EveryCommandInEveryCaseFollowsTheTable) {
  for (const test::TControlStateCase& c : test::ControlStateCases()) {
    // The case's string must hold exactly one flag per command before it is compared.
    ASSERT_EQ(c.allowed.size(), test::CommandCount()) << c.name;
    const TControlStates states = test::StatesOf(c);
    std::string actual;
    for (const TCommandRule& rule : kCommandRules) {
      actual += Allowed(states, rule.command, c.workerRunning) ? '1' : '0';
    }
    EXPECT_EQ(actual, c.allowed) << c.name;
  }
}

TEST(ControlStatesTest, RunAndStopButtonsShareTheirPlace) {
  for (const test::TControlStateCase& c : test::ControlStateCases()) {
    const TControlStates states = test::StatesOf(c);
    EXPECT_NE(states.runButtonShown, states.stopButtonShown) << c.name;
    EXPECT_EQ(states.stopButtonShown, states.stopItem) << c.name;
  }
}

}  // namespace
}  // namespace ornavel
