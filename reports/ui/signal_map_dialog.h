#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace reports {

// "Señales del VCD": which of a dump's 1-bit signals plays each channel, in three lists of the
// file's signals with "ninguna" first, the proposed choice selected. "Aceptar" works while at
// least one channel has a signal.
class SignalMapDialog : public QDialog {
    Q_OBJECT
public:
    SignalMapDialog(const QString& file, const std::vector<std::string>& names,
                    const std::array<std::string, 3>& proposed, QWidget* parent = nullptr);

    // The signal chosen for each channel; empty for "ninguna".
    std::array<std::string, 3> map() const;

private:
    void choiceChanged();

    std::array<QComboBox*, 3> m_lists{};
    QPushButton* m_accept = nullptr;
};

} // namespace reports
