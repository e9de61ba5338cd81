/*
 * Moves the process into a temporary folder for one test and back again afterwards.
 */
#include "tests/app/app_fixture.h"

#include "tests/support/bin_folder.h"

AppFixture::AppFixture() : m_previous(std::filesystem::current_path()) {
    std::filesystem::copy(std::filesystem::path(binFolder()) / "images", m_dir.path() / "images");
    std::filesystem::current_path(m_dir.path());
    m_store = std::make_unique<ui::SettingsStore>(settingsPath());
}

AppFixture::~AppFixture() {
    // Runs before m_dir is destroyed, so its folder is no longer current by then.
    std::filesystem::current_path(m_previous);
}

void AppFixture::removeImage(const char* name) {
    std::filesystem::remove(m_dir.path() / "images" / name);
}
