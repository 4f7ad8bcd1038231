// The command line chooses the terminal variant and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "shell/options.h"

namespace {

using namespace console;

struct OptionCase {
    const char* name;
    std::vector<const char*> args;  // after the program name
    TerminalVariant expected;
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, ChooseTheVariant) {
    std::vector<const char*> argv{"norpelix"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    argv.push_back(nullptr);
    EXPECT_EQ(shell::parse_options(static_cast<int>(argv.size() - 1), argv.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Options,
    ::testing::Values(OptionCase{"none", {}, VARIANT_PLAIN},
                      OptionCase{"f", {"-f"}, VARIANT_F},
                      OptionCase{"m", {"-m"}, VARIANT_M},
                      OptionCase{"capital_M", {"-M"}, VARIANT_M},
                      OptionCase{"capital_F", {"-F"}, VARIANT_F},
                      OptionCase{"f_then_m", {"-f", "-m"}, VARIANT_M},
                      OptionCase{"m_then_f", {"-m", "-f"}, VARIANT_F},
                      OptionCase{"longer_than_the_option", {"-fx"}, VARIANT_PLAIN},
                      OptionCase{"slash", {"/f"}, VARIANT_PLAIN},
                      OptionCase{"no_sign", {"f"}, VARIANT_PLAIN},
                      OptionCase{"hyphen_alone", {"-"}, VARIANT_PLAIN},
                      OptionCase{"empty", {""}, VARIANT_PLAIN},
                      OptionCase{"double_hyphen", {"--m"}, VARIANT_PLAIN},
                      OptionCase{"other_after_option_keeps_it", {"-m", "-x", "file"}, VARIANT_M},
                      OptionCase{"misspelt_after_option_keeps_it", {"-f", "-mm"}, VARIANT_F}),
    [](const ::testing::TestParamInfo<OptionCase>& test_info) { return test_info.param.name; });

}  // namespace
