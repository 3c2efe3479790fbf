// Runs the tests inside an application without a display.

#include "platform/application.h"
#include "platform/prompts.h"
#include "support/expected_refusals.h"
#include "support/scripted_prompts.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    zorvik::FailOnUnexpectedRefusals();
    zorvik::UseNoDisplay();
    const zorvik::Application application(argc, argv);
    // A test without a script of its own fails on any question instead of waiting for an answer.
    const zorvik::ScriptedPrompts noQuestionsExpected;
    return RUN_ALL_TESTS();
}
