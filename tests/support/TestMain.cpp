// Every test executable runs on an OLE-initialised UI thread, as the program does.
#include "browser/BrowserModule.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    browser::BrowserModule browserModule;
    toolkit::Application::Instance().SetTitle("Cardbridge tests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
