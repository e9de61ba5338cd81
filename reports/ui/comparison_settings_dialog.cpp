/*
 * Shows a given set of comparison settings in a small form and reads the form back on request; the
 * caller's struct is never written to. The constructor fills the tolerance field and the alignment
 * list, and every edit of the tolerance parses its text again to switch the accept button.
 * settings() puts the same text through the same parser, so the button and the result follow one
 * rule.
 */
#include "reports/ui/comparison_settings_dialog.h"

#include "compare/difference_text.h"
#include "compare/settings_keys.h"
#include "ui/dialog_buttons.h"
#include "ui/fonts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace reports {

namespace {

using compare::Alignment;
using compare::AlignmentMode;

// The choices of the alignment list, in its order.
constexpr std::array<Alignment, 6> kAlignments{{
    {AlignmentMode::Best, 0},
    {AlignmentMode::FirstEdge, 0},
    {AlignmentMode::None, 0},
    {AlignmentMode::ChannelEdge, 0},
    {AlignmentMode::ChannelEdge, 1},
    {AlignmentMode::ChannelEdge, 2},
}};

// "Por el primer flanco de cada captura": the alignment's text with a capital.
QString alignmentCaption(const Alignment& alignment) {
    QString text = QString::fromStdString(compare::alignmentText(alignment));
    // Needs at least one character: text[0] is out of range on an empty QString.
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

ComparisonSettingsDialog::ComparisonSettingsDialog(const compare::ComparisonSettings& settings,
                                                   QWidget* parent)
    : QDialog(parent), m_given(settings) {
    setObjectName(QStringLiteral("comparisonSettingsDialog"));
    setWindowTitle(QStringLiteral("Opciones de comparación"));
    setFont(ui::verdanaFont());

    m_toleranceField = new QLineEdit(
        QString::fromStdString(compare::toleranceKey(settings.toleranceTenthsUs)), this);
    m_toleranceField->setObjectName(QStringLiteral("toleranceField"));
    m_alignmentList = new QComboBox(this);
    m_alignmentList->setObjectName(QStringLiteral("alignmentList"));
    // An item's position in the list is its index in kAlignments, and settings() relies on that,
    // so items may only be added or reordered through the table. Given {ChannelEdge, 1}, position
    // 4 is selected; an alignment that is not in the table leaves position 0, Best, selected.
    for (const Alignment& alignment : kAlignments) {
        m_alignmentList->addItem(alignmentCaption(alignment));
        if (alignment == settings.alignment) {
            m_alignmentList->setCurrentIndex(m_alignmentList->count() - 1);
        }
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tolerancia (µs):"), m_toleranceField);
    form->addRow(QStringLiteral("Alineación:"), m_alignmentList);
    auto* hint = new QLabel(QStringLiteral("Un par de flancos más separado que la tolerancia es "
                                           "una diferencia. La alineación pone las dos capturas "
                                           "en un mismo eje de tiempo."),
                            this);
    hint->setWordWrap(true);

    const ui::DialogButtons dialogButtons = ui::acceptCancelButtons(this);
    QDialogButtonBox* buttons = dialogButtons.box;
    m_accept = dialogButtons.accept;
    connect(m_toleranceField, &QLineEdit::textChanged, this,
            &ComparisonSettingsDialog::toleranceEdited);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(420, 170);
    // The field got its text before its signal was connected, so the button's first state is set
    // by hand here, once m_accept exists.
    toleranceEdited();
}

// Starts from the settings given, so whatever the form does not edit is handed back unchanged.
compare::ComparisonSettings ComparisonSettingsDialog::settings() const {
    compare::ComparisonSettings chosen = m_given;
    chosen.toleranceTenthsUs = compare::toleranceFromText(m_toleranceField->text().toStdString())
                                   .value_or(m_given.toleranceTenthsUs);
    const int index = m_alignmentList->currentIndex();
    // QComboBox reports -1 when nothing is selected; the given alignment then stays.
    if (index >= 0) {
        chosen.alignment = kAlignments[static_cast<std::size_t>(index)];
    }
    return chosen;
}

void ComparisonSettingsDialog::toleranceEdited() {
    m_accept->setEnabled(
        compare::toleranceFromText(m_toleranceField->text().toStdString()).has_value());
}

} // namespace reports
