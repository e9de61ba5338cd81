#pragma once

#include "compare/comparison.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace reports {

// "Opciones de comparación": the tolerance in microseconds and the alignment a comparison with
// the reference uses, shown as given and handed back as a plain struct. "Aceptar" works only
// while the tolerance reads as one (0 or more, one decimal at most).
class ComparisonSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ComparisonSettingsDialog(const compare::ComparisonSettings& settings,
                                      QWidget* parent = nullptr);

    // The settings as chosen; the tolerance is the one given while the field holds none.
    compare::ComparisonSettings settings() const;

private:
    void toleranceEdited();

    compare::ComparisonSettings m_given;
    QLineEdit* m_toleranceField = nullptr;
    QComboBox* m_alignmentList = nullptr;
    QPushButton* m_accept = nullptr;
};

} // namespace reports
