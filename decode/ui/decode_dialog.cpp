/*
 * Builds the dialog and links its widgets to the data by position: a row of the decoder list is an
 * index into m_decoders, a row of the stack list an index into m_stacks, and the form's fields
 * follow the chosen decoder's channels and options. Choosing a decoder rebuilds the form; adding
 * reads the fields back through currentStack, appends the text to m_stacks and redraws the list.
 */
#include "decode/ui/decode_dialog.h"

#include "decode/stack_choice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace decode {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// m_decoders is not changed after this, which lets m_chosen point into it. The stacks passed in
// are the list's starting content.
DecodeDialog::DecodeDialog(std::vector<DecoderInfo> decoders, std::vector<std::string> stacks,
                           QWidget* parent)
    : QDialog(parent), m_decoders(usableDecoders(std::move(decoders))),
      m_stacks(std::move(stacks)) {
    setWindowTitle(QStringLiteral("Decodificar"));
    setObjectName(QStringLiteral("decodeDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    auto* left = new QVBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("decoderSearch"));
    m_search->setPlaceholderText(QStringLiteral("Buscar decodificador"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("decoderList"));
    // One row for each decoder, in the same order; filter and choose use the row as index, so the
    // list must not be sorted or have rows taken out.
    for (const DecoderInfo& d : m_decoders) {
        auto* item = new QListWidgetItem(qs(d.id + " — " + d.longName), m_list);
        item->setToolTip(qs(d.description));
    }
    left->addWidget(m_search);
    left->addWidget(m_list);
    columns->addLayout(left);

    auto* settings = new QGroupBox(QStringLiteral("Canales y opciones"), this);
    m_form = new QFormLayout(settings);
    columns->addWidget(settings, 1);

    auto* stackRow = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Añadir"), this);
    add->setObjectName(QStringLiteral("addStackButton"));
    auto* remove = new QPushButton(QStringLiteral("Quitar"), this);
    remove->setObjectName(QStringLiteral("removeStackButton"));
    m_stackList = new QListWidget(this);
    m_stackList->setObjectName(QStringLiteral("stackList"));
    m_stackList->setMaximumHeight(90);
    stackRow->addWidget(m_stackList, 1);
    auto* stackButtons = new QVBoxLayout;
    stackButtons->addWidget(add);
    stackButtons->addWidget(remove);
    stackButtons->addStretch();
    stackRow->addLayout(stackButtons);
    layout->addWidget(new QLabel(QStringLiteral("Decodificadores de la captura:"), this));
    layout->addLayout(stackRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    // Connected after the rows are in, so filling the list cannot call choose while the dialog is
    // half built.
    connect(m_search, &QLineEdit::textChanged, this, &DecodeDialog::filter);
    connect(m_list, &QListWidget::currentRowChanged, this, &DecodeDialog::choose);
    connect(add, &QPushButton::clicked, this, &DecodeDialog::addStack);
    connect(remove, &QPushButton::clicked, this, &DecodeDialog::removeStack);
    // Adding and removing change m_stacks at once, so stacks() gives the edited list after a
    // cancel too; the caller has to look at the dialog's result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showStacks();
    resize(720, 480);
}

void DecodeDialog::filter(const QString& text) {
    for (int row = 0; row < m_list->count(); ++row) {
        const DecoderInfo& d = m_decoders[static_cast<std::size_t>(row)];
        const bool shown = text.isEmpty() || qs(d.id).contains(text, Qt::CaseInsensitive) ||
                           qs(d.longName).contains(text, Qt::CaseInsensitive) ||
                           qs(d.description).contains(text, Qt::CaseInsensitive);
        // Hidden, not removed, so that the row numbers still match m_decoders.
        m_list->item(row)->setHidden(!shown);
    }
}

void DecodeDialog::choose(int row) {
    // removeRow also deletes the row's label and field. The pointers kept to the old fields dangle
    // from here on, which is why they are cleared before anything can return.
    while (m_form->rowCount() > 0) {
        m_form->removeRow(0);
    }
    m_channelFields.clear();
    m_optionFields.clear();
    m_stacked = nullptr;
    // The row is -1 when the list has no current item; the form then stays empty and currentStack
    // gives "".
    m_chosen = row >= 0 && row < static_cast<int>(m_decoders.size())
                   ? &m_decoders[static_cast<std::size_t>(row)]
                   : nullptr;
    if (m_chosen == nullptr) {
        return;
    }
    // The preset goes by the position among all the channels, optional ones included: a required
    // channel that comes second starts on Canal2 even if the first is left at the dash. From the
    // fourth on, none is preset.
    for (std::size_t i = 0; i < m_chosen->channels.size(); ++i) {
        const DecoderChannel& c = m_chosen->channels[i];
        // Made without a parent: addRow gives the field to the form's widget, which then owns it.
        auto* field = new QComboBox;
        field->setObjectName(qs("channel_" + c.id));
        field->addItems({QStringLiteral("—"), QStringLiteral("Canal1"), QStringLiteral("Canal2"),
                         QStringLiteral("Canal3")});
        // Required channels start on the channels in order, so the common case is one click.
        field->setCurrentIndex(c.required && i < 3 ? static_cast<int>(i) + 1 : 0);
        m_form->addRow(qs(c.name + (c.required ? " *" : "")), field);
        m_channelFields.push_back(field);
    }
    for (const DecoderOption& o : m_chosen->options) {
        QWidget* field = nullptr;
        // An option with listed values gets a combo box, any other a text field; currentStack
        // tells them apart by casting.
        if (!o.values.empty()) {
            auto* values = new QComboBox;
            for (const std::string& v : o.values) {
                values->addItem(qs(v));
            }
            // A default that is not among the values leaves the first one selected.
            values->setCurrentText(qs(o.defaultValue));
            field = values;
        } else {
            auto* text = new QLineEdit(qs(o.defaultValue));
            field = text;
        }
        field->setObjectName(qs("option_" + o.id));
        m_form->addRow(qs(o.description), field);
        m_optionFields.push_back(field);
    }
    m_stacked = new QComboBox;
    m_stacked->setObjectName(QStringLiteral("stackedDecoder"));
    m_stacked->addItem(QStringLiteral("(ninguno)"));
    // Searches m_decoders only, so what usableDecoders left out is not offered here either.
    for (const DecoderInfo* over : decodersOver(m_decoders, *m_chosen)) {
        m_stacked->addItem(qs(over->id));
    }
    m_form->addRow(QStringLiteral("Encima"), m_stacked);
}

std::string DecodeDialog::currentStack() const {
    StackChoice choice;
    choice.decoder = m_chosen;
    for (QComboBox* field : m_channelFields) {
        // Entry 0 is the dash, so taking one away gives -1 for none and 0 to 2 for the channels:
        // Canal2 is entry 2, kept as 1, and stackOfChoice writes it as 2 again.
        choice.channels.push_back(field->currentIndex() - 1);
    }
    for (QWidget* field : m_optionFields) {
        const auto* values = qobject_cast<QComboBox*>(field);
        choice.options.push_back(values != nullptr
                                     ? values->currentText().toStdString()
                                     : qobject_cast<QLineEdit*>(field)->text().toStdString());
    }
    // Entry 0 is "(ninguno)", a label that must not end up in the stack as a decoder's id.
    if (m_stacked != nullptr && m_stacked->currentIndex() > 0) {
        choice.stacked = m_stacked->currentText().toStdString();
    }
    return stackOfChoice(choice);
}

void DecodeDialog::addStack() {
    const std::string stack = currentStack();
    // Empty only without a chosen decoder. A stack already in the list is added again.
    if (!stack.empty()) {
        m_stacks.push_back(stack);
        showStacks();
    }
}

void DecodeDialog::removeStack() {
    const int row = m_stackList->currentRow();
    // currentRow is -1 when no stack is selected, and the button then does nothing.
    if (row >= 0 && row < static_cast<int>(m_stacks.size())) {
        m_stacks.erase(m_stacks.begin() + row);
        showStacks();
    }
}

// Rebuilds the whole list after each change, so that row and index in m_stacks agree, as
// removeStack needs.
void DecodeDialog::showStacks() {
    m_stackList->clear();
    for (const std::string& stack : m_stacks) {
        m_stackList->addItem(qs(stack));
    }
}

} // namespace decode
