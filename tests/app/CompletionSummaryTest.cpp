/*
 * Checks the text CompletionSummary gives for a run: the count converted, singular for a single
 * passcard, then the passcards not converted with their reasons, at most ten by name and the rest
 * as a count.
 */
#include <gtest/gtest.h>

#include "app/CompletionSummary.h"

namespace {

std::vector<app::NotConverted> Failures(int count) {
    std::vector<app::NotConverted> failures;
    // Odd numbers get one reason and even numbers the other, so each line shows its own card's
    // reason.
    for (int number = 1; number <= count; ++number)
        failures.push_back(
            {"Card" + std::to_string(number), number % 2 ? "its page never arrived" : "its address is not a web page"});
    return failures;
}

}  // namespace

// The first line stays as it always was; the count follows, then the passcards
// not converted with their reasons, the first ten by name.
TEST(CompletionSummary, SaysHowManyWereConvertedAndWhichWereNotAndWhy) {
    const std::string first = "Convertion process completed!\r\n";
    // The list of the first ten failures, shared by every case with ten or more.
    const std::string ten =
        "\r\nNot converted:"
        "\r\nCard1: its page never arrived\r\nCard2: its address is not a web page"
        "\r\nCard3: its page never arrived\r\nCard4: its address is not a web page"
        "\r\nCard5: its page never arrived\r\nCard6: its address is not a web page"
        "\r\nCard7: its page never arrived\r\nCard8: its address is not a web page"
        "\r\nCard9: its page never arrived\r\nCard10: its address is not a web page";
    // Converted is total minus failures: 12 and 11 give 1 of 12, and 250 failures list ten and
    // leave 250 - 10 = 240 more.
    const struct {
        size_t total;
        int failures;
        std::string expected;
    } cases[] = {
        {3, 0, first + "3 of 3 passcards converted."},
        {1, 0, first + "1 of 1 passcard converted."},
        {0, 0, first + "0 of 0 passcards converted."},
        {5, 2,
         first + "3 of 5 passcards converted.\r\nNot converted:\r\nCard1: its page never arrived"
                 "\r\nCard2: its address is not a web page"},
        {1, 1, first + "0 of 1 passcard converted.\r\nNot converted:\r\nCard1: its page never arrived"},
        {12, 10, first + "2 of 12 passcards converted." + ten},
        {12, 11, first + "1 of 12 passcards converted." + ten + "\r\nand 1 more"},
        {500, 250, first + "250 of 500 passcards converted." + ten + "\r\nand 240 more"},
    };
    // The failure and total counts name a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, app::CompletionSummary(c.total, Failures(c.failures))) << c.failures << " of " << c.total;
}
