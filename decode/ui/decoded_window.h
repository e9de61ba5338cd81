#pragma once

#include "decode/annotation.h"
#include "decode/decoded_text.h"
#include "ui/report_window.h"

#include <optional>
#include <string>
#include <vector>

namespace decode {

// "Decodificado": the decoded annotations as a report window in the style of "Valores", its
// place stored under "DecodedForm". Choosing a line of an annotation tells where it is, so the
// diagram can go there.
class DecodedWindow : public ui::ReportWindow {
    Q_OBJECT
public:
    explicit DecodedWindow(ui::SettingsStore& store, QWidget* parent = nullptr);

    // Lists them; the window is not brought up.
    void setDecoded(const Decoded& decoded, const std::vector<std::string>& stacks);

signals:
    void placeChosen(const navigation::DiagramPlace& place);

private:
    std::vector<std::optional<navigation::DiagramPlace>> m_places;
};

} // namespace decode
