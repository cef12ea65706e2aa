#include "converter/FormCardName.h"

#include <gtest/gtest.h>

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
    for (auto [path, expected] : cases) EXPECT_EQ(expected, converter::FormCardName(path)) << path;
}
