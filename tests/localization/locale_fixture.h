/*
 * Redirects the process-wide state that LocaleService depends on for the length of one test:
 * resource root, system language, language store and command-line language. SetUp drops any
 * service left from before but builds none, so a test can still write files or set `saved` until
 * its first Service() call. TearDown drops the service again and then undoes the redirections.
 */
#pragma once
// A content folder of our own with small language files, a fake saved language and a
// fixed system language, so each test builds a fresh LocaleService.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/localization/locale_service.h"

namespace game::testing {

class LocaleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = engine::Resources::Root();
        // The process id keeps parallel runs apart. A parameterized test's name contains a slash,
        // which makes this a nested path, so the folder is made with create_directories.
        _root = std::filesystem::temp_directory_path() /
                ("boroughs-loc-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Localization");
        engine::Resources::SetRoot(_root.string());
        LocaleService::DestroyInstance();
        LocaleService::ClearCommandLineLanguage();
        engine::Application::SetSystemLanguageOverride("English");
        // Both functions capture this fixture, so TearDown has to replace the store before the
        // fixture dies.
        LocaleService::SetLanguageStore({[this] { return saved; },
                                         [this](const std::string& s) {
                                             saved = s;
                                             ++saves;
                                         }});
        engine::Log::Clear();
    }
    void TearDown() override {
        LocaleService::DestroyInstance();
        LocaleService::ClearCommandLineLanguage();
        LocaleService::SetLanguageStore({});
        engine::Application::SetSystemLanguageOverride("");
        engine::Resources::SetRoot(_oldRoot);
        std::filesystem::remove_all(_root);
    }

    void WriteFile(const std::string& code, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content is complete
        // before a service reads it.
        std::ofstream(_root / "Localization" / ("text_" + code + ".json")) << content;
    }
    std::string FilePath(const std::string& code) const {
        return engine::Resources::PathOf("Localization/text_" + code);
    }
    static LocaleService& Service() { return LocaleService::Instance(); }

    std::string saved;
    int saves = 0;

private:
    std::filesystem::path _root;
    std::string _oldRoot;
};

}  // namespace game::testing
