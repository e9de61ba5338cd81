#include "decode/ui/decoded_window.h"

#include "ui/line_list.h"

namespace decode {

DecodedWindow::DecodedWindow(ui::SettingsStore& store, QWidget* parent)
    : ui::ReportWindow(store, QStringLiteral("Decodificado"), QStringLiteral("DecodedForm"),
                       QSize(520, 476), QSize(520, 358), parent) {
    setObjectName(QStringLiteral("decodedWindow"));
    connect(lineList(), &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(m_places.size()) && m_places[row]) {
            emit placeChosen(*m_places[row]);
        }
    });
}

void DecodedWindow::setDecoded(const Decoded& decoded, const std::vector<std::string>& stacks) {
    setReport(decodedReport(decoded, stacks, m_places));
}

} // namespace decode
