/*
 * Offers one list of signal names per channel and turns the three selections back into names. The
 * constructor fills the lists and selects the proposals; after that each change of a selection
 * runs choiceChanged(), which reads all the lists through map() to switch the accept button.
 */
#include "reports/ui/signal_map_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/fonts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {
const QString kNone = QStringLiteral("ninguna");
} // namespace

SignalMapDialog::SignalMapDialog(const QString& file, const std::vector<std::string>& names,
                                 const std::array<std::string, 3>& proposed, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("signalMapDialog"));
    setWindowTitle(QStringLiteral("Señales del VCD"));
    setFont(ui::verdanaFont());
    auto* heading =
        new QLabel(QStringLiteral("Qué señal de %1 hace de cada canal:").arg(file), this);
    heading->setWordWrap(true);
    auto* form = new QFormLayout;
    for (std::size_t c = 0; c < m_lists.size(); ++c) {
        QComboBox* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("channel%1Signal").arg(c + 1));
        list->addItem(kNone);
        for (const std::string& name : names) {
            list->addItem(QString::fromStdString(name));
            // A proposal that matches no name leaves "ninguna" selected, and of equal names the
            // last one wins.
            if (name == proposed[c]) {
                list->setCurrentIndex(list->count() - 1);
            }
        }
        // Connected only after filling: the first addItem already changes the current index, and
        // choiceChanged() would then use list pointers and an m_accept that are still null.
        connect(list, &QComboBox::currentIndexChanged, this, &SignalMapDialog::choiceChanged);
        form->addRow(QStringLiteral("Canal%1:").arg(c + 1), list);
        m_lists[c] = list;
    }
    const ui::DialogButtons dialogButtons = ui::acceptCancelButtons(this);
    QDialogButtonBox* buttons = dialogButtons.box;
    m_accept = dialogButtons.accept;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);
    choiceChanged();
}

std::array<std::string, 3> SignalMapDialog::map() const {
    std::array<std::string, 3> chosen;
    for (std::size_t c = 0; c < m_lists.size(); ++c) {
        // Position 0 is "ninguna". Testing the position and not the text keeps a signal that
        // happens to have that name selectable.
        if (m_lists[c]->currentIndex() > 0) {
            chosen[c] = m_lists[c]->currentText().toStdString();
        }
    }
    return chosen;
}

void SignalMapDialog::choiceChanged() {
    const std::array<std::string, 3> chosen = map();
    m_accept->setEnabled(!chosen[0].empty() || !chosen[1].empty() || !chosen[2].empty());
}

} // namespace reports
