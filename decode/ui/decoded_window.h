#pragma once

#include "decode/annotation.h"
#include "decode/decoded_text.h"
#include "ui/report_window.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QAction;

namespace decode {

// "Decodificado": the decoded annotations as a report window in the style of "Valores", its
// place stored under "DecodedForm". Choosing a line of an annotation tells which (lineChosen),
// so the diagram can go to its place; F3 and Shift+F3 ("Siguiente anotación", "Anotación
// anterior"), while the window is active, ask for the next and the previous one.
class DecodedWindow : public ui::ReportWindow {
    Q_OBJECT
public:
    explicit DecodedWindow(ui::SettingsStore& store, QWidget* parent = nullptr);

    // Lists them; the window is not brought up.
    void setDecoded(const Decoded& decoded, const std::vector<std::string>& stacks);
    // Each line's place, none for headings, blank lines and failures.
    const std::vector<std::optional<navigation::DiagramPlace>>& places() const { return m_places; }
    QAction* nextAction() const { return m_nextAction; }
    QAction* previousAction() const { return m_previousAction; }

private:
    std::vector<std::optional<navigation::DiagramPlace>> m_places;
    QAction* m_nextAction = nullptr;
    QAction* m_previousAction = nullptr;
};

} // namespace decode
