#include "app/status_panels.h"

#include "ui/fonts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace app {

namespace {
// A fixed size in both directions: a new text then repaints its panel only, with no layout
// pass over the window (the progress count changes ten times a second).
constexpr int kBarHeight = 19;
constexpr int kPanelHeight = kBarHeight - 2;

struct PanelDesign {
    const char* text;
    int width;
    Qt::Alignment alignment;
};
const PanelDesign kPanels[] = {
    {"18F4550", 100, Qt::AlignCenter},
    {"Firmware", 100, Qt::AlignCenter},
    {"", 100, Qt::AlignCenter},
    {"14.04.2006", 100, Qt::AlignCenter},
    {"Pos.1", 75, Qt::AlignCenter},
    {"Pos.2", 75, Qt::AlignCenter},
    {"", 100, Qt::AlignCenter},
    {"", 75, Qt::AlignCenter},
    {"", 50, Qt::AlignLeft | Qt::AlignVCenter},
};
} // namespace

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statusBar"));
    setFixedHeight(kBarHeight);
    setFont(ui::statusBarFont());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->setSpacing(2);
    for (const PanelDesign& design : kPanels) {
        auto* label = new QLabel(QString::fromUtf8(design.text), this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedSize(design.width, kPanelHeight);
        label->setAlignment(design.alignment);
        layout->addWidget(label);
        m_panels.push_back(label);
    }
    layout->addStretch(1);
}

QString StatusPanels::designText(int panel) {
    return QString::fromUtf8(kPanels[static_cast<std::size_t>(panel)].text);
}

QString StatusPanels::text(int panel) const {
    return m_panels.at(static_cast<std::size_t>(panel))->text();
}

void StatusPanels::setText(int panel, const QString& text) {
    const std::size_t index = static_cast<std::size_t>(panel);
    QLabel* label = m_panels.at(index);
    label->setText(text);
    // A text longer than its panel keeps its beginning in view and shows whole in the tooltip.
    const bool fits = label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width();
    label->setAlignment(fits ? kPanels[index].alignment : Qt::AlignLeft | Qt::AlignVCenter);
    label->setToolTip(fits ? QString() : text);
}

} // namespace app
