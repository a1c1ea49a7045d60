// The options of work without the screen: values once, repeated or in a
// list, and the usage errors of what does not fit.
#include "platform/system/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr ProgramIdentity kProgram = {"prog", "PROG 1", ""};

std::array<CommandOption, 4> Options() {
  std::array<CommandOption, 4> o;
  o[0] = {.name = "--files", .takesList = true};
  o[1] = {.name = "--set", .repeatable = true};
  o[2] = {.name = "--output"};
  o[3] = {.name = "--quiet", .takesValue = false};
  return o;
}

std::vector<std::string_view> Texts(const CommandOption& o) {
  std::vector<std::string_view> texts;
  for (const OptionValue& v : o.values) texts.push_back(v.text);
  return texts;
}
}  // namespace

TEST(CommandOptions, ListsAndRepeatedOptionsKeepEveryValueInOrder) {
  const std::vector<std::string_view> args = {"--set", "a=1", "--files=x", "y", "z", "--quiet", "--set=b=2"};
  std::array<CommandOption, 4> o = Options();
  ASSERT_TRUE(ParseOptions(args, o, kProgram));
  EXPECT_EQ(Texts(o[0]), (std::vector<std::string_view>{"x", "y", "z"}));
  EXPECT_EQ(o[0].value, "x");
  EXPECT_EQ(Texts(o[1]), (std::vector<std::string_view>{"a=1", "b=2"}));
  // Their places put the values of two options back in the order typed.
  EXPECT_EQ(o[1].values[0].place, 1u);
  EXPECT_EQ(o[0].values[0].place, 2u);
  EXPECT_EQ(o[1].values[1].place, 6u);
  EXPECT_TRUE(o[3].given);
  EXPECT_FALSE(o[2].given);
}

TEST(CommandOptions, RefusesWhatNoOptionTakes) {
  const std::vector<std::vector<std::string_view>> refused = {
      {"--output", "a", "--output", "b"},  // given twice
      {"--output", "a", "b"},              // a list of one
      {"--files", "a", "-b"},              // a list ends at an option
      {"--quiet=1"},
      {"--set"},
      {"x"},
  };
  for (const auto& args : refused) {
    std::array<CommandOption, 4> o = Options();
    EXPECT_FALSE(ParseOptions(args, o, kProgram)) << args.front() << " " << args.size();
  }
}
