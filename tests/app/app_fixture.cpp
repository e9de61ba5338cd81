#include "tests/app/app_fixture.h"

#include "tests/support/virtual_probe_process.h"

namespace {
std::filesystem::path imagesFolder() {
    return std::filesystem::path(VirtualProbeProcess::binFolder()) / "images";
}
} // namespace

AppFixture::AppFixture() : m_previous(std::filesystem::current_path()) {
    std::filesystem::copy(imagesFolder(), m_dir.path() / "images");
    std::filesystem::current_path(m_dir.path());
    m_store = std::make_unique<ui::SettingsStore>(settingsPath());
    ui::Dialogs::install(&m_dialogs);
}

AppFixture::~AppFixture() {
    ui::Dialogs::install(nullptr);
    std::filesystem::current_path(m_previous);
}

void AppFixture::removeImage(const char* name) {
    std::filesystem::remove(m_dir.path() / "images" / name);
}
