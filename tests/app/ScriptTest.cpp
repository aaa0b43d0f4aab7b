/*
 * Checks that a script is validated in full when its text is loaded and that its commands take
 * effect only in Run. Each test registers small commands that append to a vector, loads text under
 * a made-up file name, and compares the vector or the error message with what is expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Script.h"

namespace {

// Each command gets a check, which throws on bad arguments, and an action, which records the call.
// The actions hold `ran` by reference, so the vector must outlive the returned script.
app::Script MakeScript(std::vector<std::string>& ran) {
  app::Script script;
  script.AddCommand(
      "wait", [](const app::ScriptLine& l) { app::Script::ExpectArgs(l, 1), (void)app::Script::Number(l, 0); },
      [&ran](const app::ScriptLine& l) { ran.push_back("wait " + l.args[0]); });
  script.AddCommand(
      "tap",
      [](const app::ScriptLine& l) {
        app::Script::ExpectArgs(l, 2);
        app::Script::Number(l, 0);
        app::Script::Number(l, 1);
      },
      [&ran](const app::ScriptLine& l) { ran.push_back("tap " + l.args[0] + " " + l.args[1]); });
  return script;
}

TEST(Script, SkipsBlankAndCommentLinesAndRunsInOrder) {
  std::vector<std::string> ran;
  app::Script script = MakeScript(ran);
  // Mixes a carriage return and leading spaces into the text; neither may reach the recorded
  // arguments.
  script.LoadText("# a comment\n\nwait 1.5\r\n  tap 10 20\n", "play.txt");
  script.Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"wait 1.5", "tap 10 20"}));
}

TEST(Script, MalformedLinesNameFileAndLineBeforeAnythingRuns) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"wait 1\njump 3\n", "play.txt:2: unknown command 'jump'"},
      {"wait\n", "play.txt:1: wait takes 1 argument, got 0"},
      {"tap 1 2\nwait 1,5\n", "play.txt:2: wait: '1,5' is not a number"},
      {"wait nan\n", "play.txt:1: wait: 'nan' is not a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ran;
    app::Script script = MakeScript(ran);
    try {
      script.LoadText(c.text, "play.txt");
      // Without this, a text that loads with no error would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const app::ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(ran.empty());
  }
}

}  // namespace

TEST(Script, StopEndsTheRunAfterTheCommandThatAsked) {
  std::vector<std::string> ran;
  app::Script script = MakeScript(ran);
  // Captures the script itself by reference, so the action can stop the run it is part of; `tap 1
  // 2` after it is valid but must not be recorded.
  script.AddCommand("quit", [](const app::ScriptLine&) {}, [&](const app::ScriptLine&) {
    ran.push_back("quit");
    script.Stop();
  });
  script.LoadText("wait 1\nquit\ntap 1 2\n", "play.txt");
  script.Run();
  EXPECT_TRUE(script.Stopped());
  EXPECT_EQ(ran, (std::vector<std::string>{"wait 1", "quit"}));
}
