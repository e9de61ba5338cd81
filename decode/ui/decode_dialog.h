#pragma once

#include "decode/decoder_info.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;

namespace decode {

// "Decodificar": the stacks of decoders the capture is decoded with. A decoder is chosen from
// the installed ones (the search field narrows the list), its channels are assigned to
// Canal1..Canal3 and its options set, starting from the library's defaults; a decoder can be
// stacked on it; "Añadir" puts the stack in the list, "Quitar" takes the chosen one out.
// Accepted, stacks() holds the list.
class DecodeDialog : public QDialog {
    Q_OBJECT
public:
    DecodeDialog(std::vector<DecoderInfo> decoders, std::vector<std::string> stacks,
                 QWidget* parent = nullptr);

    std::vector<std::string> stacks() const { return m_stacks; }
    // The stack the fields make now; "" without a decoder chosen.
    std::string currentStack() const;

private:
    void filter(const QString& text);
    void choose(int row);
    void addStack();
    void removeStack();
    void showStacks();

    std::vector<DecoderInfo> m_decoders;
    std::vector<std::string> m_stacks;
    const DecoderInfo* m_chosen = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QFormLayout* m_form = nullptr;
    std::vector<QComboBox*> m_channelFields;
    std::vector<QWidget*> m_optionFields;
    QComboBox* m_stacked = nullptr;
    QListWidget* m_stackList = nullptr;
};

} // namespace decode
