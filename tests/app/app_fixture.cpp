#include "tests/app/app_fixture.h"

#include <cstdlib>

namespace {
std::filesystem::path imagesFolder() {
    const char* bin = std::getenv("QUONSTREL_BIN_DIR");
    return std::filesystem::path(bin != nullptr ? bin : ".") / "images";
}
} // namespace

AppFixture::AppFixture() : m_previous(std::filesystem::current_path()) {
    std::filesystem::copy(imagesFolder(), m_dir.path() / "images");
    std::filesystem::current_path(m_dir.path());
    m_store = std::make_unique<SettingsStore>(settingsPath());
    Dialogs::install(&m_dialogs);
}

AppFixture::~AppFixture() {
    Dialogs::install(nullptr);
    std::filesystem::current_path(m_previous);
}

void AppFixture::removeImage(const char* name) {
    std::filesystem::remove(m_dir.path() / "images" / name);
}
