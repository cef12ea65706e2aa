/*
 * Tests that converter::FormCardName builds a card name from a passcard path and its folder. The
 * extension after the last dot of the file name is replaced by ".RoboForm". Each backslash-ended
 * segment of the folder goes in front, joined by " - ".
 */
#include "converter/FormCardName.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(FormCardName, ReplacesTheExtensionOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Data\\My Bank.rfp", "My Bank.RoboForm"},
        {"C:\\Data\\a.b.rfp", "a.b.RoboForm"},
        {"C:\\Data\\noext", "noext.RoboForm"},
        {"C:\\Data\\.rfp", ".RoboForm"},
        {"C:\\Da.ta\\noext", "noext.RoboForm"},
        {"D:card.rfp", "card.RoboForm"},
        {"C:\\Пароли\\Сбербанк.rfp", "Сбербанк.RoboForm"},
        {"C:\\数据\\微博.rfp", "微博.RoboForm"},
        {"C:\\Data\\Ωmega.x.rfp", "Ωmega.x.RoboForm"},
    };
    // Dots in directories are ignored, a name without a dot keeps all of it, ".rfp" leaves only
    // ".RoboForm", a drive-relative path still yields its file name, and non-ASCII text passes
    // through unchanged.
    for (auto [path, expected] : cases) EXPECT_EQ(expected, converter::FormCardName(path, "")) << path;
}

// Passcards of the same title in different folders get cards of their own; the
// name never holds a separator, which the agent would take for a folder.
TEST(FormCardName, PutsTheFoldersBeforeTheTitle) {
    // For example, folder "Work\\Old\\" with "Intranet.rfp" gives "Work - Old -
    // Intranet.RoboForm", and a dot inside a folder such as "v1.2" is kept.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\Data\\Intranet.rfp", "", "Intranet.RoboForm"},
        {"C:\\Data\\Work\\Intranet.rfp", "Work\\", "Work - Intranet.RoboForm"},
        {"C:\\Data\\Work\\Old\\Intranet.rfp", "Work\\Old\\", "Work - Old - Intranet.RoboForm"},
        {"C:\\Data\\Работа\\微博\\a.b.rfp", "Работа\\微博\\", "Работа - 微博 - a.b.RoboForm"},
        {"C:\\Data\\v1.2\\Mail.rfp", "v1.2\\", "v1.2 - Mail.RoboForm"},
    };
    for (auto [path, folder, expected] : cases) EXPECT_EQ(expected, converter::FormCardName(path, folder)) << path;
}
