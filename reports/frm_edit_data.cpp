/*
 * Shows the modal form that asks how many milliseconds to remove from the start and end of a
 * capture, and whether to adjust the origin. The form trims nothing itself: the caller runs it and
 * then reads the raw texts and the check box. The last entries are kept in the settings store,
 * loaded when the window is first activated and written back on the way out through done(). The
 * object names set on the widgets let them be found from outside.
 */
#include "reports/frm_edit_data.h"

#include "ui/first_activation.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/settings_store.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The section and keys are shared by FormFirstActivate and FormCloseQuery. Changing one leaves the
// values already stored under the old name unread.
const QString kSection = QStringLiteral("EditDataForm");
const QString kStartKey = QStringLiteral("xIni");
const QString kEndKey = QStringLiteral("xFin");
const QString kAdjustKey = QStringLiteral("ajIni");

// The stored size when there is none is 210 wide and 358 high (the designed one is 338 x 210),
// so the controls sit in a layout that serves both shapes.
constexpr QSize kDesignedSize(338, 210);
constexpr QSize kDefaultStoredSize(210, 358);

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in an entry closes nothing: only a click on a button does.
    b->setAutoDefault(false);
    return b;
}

// The "0" stands until FormFirstActivate puts the stored text in its place.
QLineEdit* entry(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TFrmEditData::TFrmEditData(ui::SettingsStore& store, QWidget* parent)
    : QDialog(parent), m_store(store) {
    FormCreate();
}

void TFrmEditData::FormCreate() {
    setObjectName(QStringLiteral("FrmEditData"));
    setWindowTitle(QStringLiteral("Editar Datos descargados"));
    setFont(ui::msSansSerifFont());

    m_editxIni = entry(this, "EditxIni");
    m_editxFin = entry(this, "EditxFin");
    auto* label1 = new QLabel(QStringLiteral("Eliminar mS al inicio : "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(m_editxIni);
    auto* label2 = new QLabel(QStringLiteral("Eliminar mS al final : "), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(m_editxFin);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    m_checkRecorta = new QCheckBox(QStringLiteral("Ajustar a minimo Inicio"), this);
    m_checkRecorta->setObjectName(QStringLiteral("CheckRecorta"));
    // The caption stands to the left of the box.
    m_checkRecorta->setLayoutDirection(Qt::RightToLeft);

    QPushButton* ejecuta = button(this, "BtnEjecuta", QStringLiteral("Ejecutar"));
    QPushButton* cancela = button(this, "BtnCancela", QStringLiteral("Cancelar"));
    // Both buttons end in done(), through accept() or reject(), so either one saves the entries
    // before closing.
    connect(ejecuta, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);

    auto* entries = new QGridLayout;
    entries->addWidget(label1, 0, 0);
    entries->addWidget(m_editxIni, 0, 1);
    entries->addWidget(label2, 1, 0);
    entries->addWidget(m_editxFin, 1, 1);
    entries->setColumnStretch(1, 1);
    auto* adjust = new QHBoxLayout;
    adjust->addWidget(m_checkRecorta);
    adjust->addStretch(1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(ejecuta);
    actions->addWidget(cancela);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entries);
    layout->addWidget(bevel);
    layout->addLayout(adjust);
    layout->addStretch(1);
    layout->addLayout(actions);

    // Each call links one pair, so the second widget of a call is the first of the next. The check
    // box comes last in the chain although it is placed above the buttons.
    setTabOrder(m_editxIni, m_editxFin);
    setTabOrder(m_editxFin, ejecuta);
    setTabOrder(ejecuta, cancela);
    setTabOrder(cancela, m_checkRecorta);
    resize(kDesignedSize);

    // The stored entries are loaded in this callback, not here, so the fields hold their initial
    // values until it runs. FormCloseQuery uses m_firstActivation unchecked, so it must be set
    // before the form can close.
    m_firstActivation = new ui::FirstActivation(this, m_store, kSection, kDefaultStoredSize,
                                                [this] { FormFirstActivate(); });
    m_firstActivation->arm();
}

// With nothing stored, the form shows "0" in both fields and the box unchecked.
void TFrmEditData::FormFirstActivate() {
    m_editxIni->setText(m_store.IniReadString(kSection, kStartKey, QStringLiteral("0")));
    m_editxFin->setText(m_store.IniReadString(kSection, kEndKey, QStringLiteral("0")));
    m_checkRecorta->setChecked(m_store.IniReadBool(kSection, kAdjustKey, false));
}

// The texts are saved as typed, without checking that they are numbers. The steps run in order, so
// an exception in one skips those after it.
void TFrmEditData::FormCloseQuery() {
    m_firstActivation->saveGeometry();
    m_store.IniWriteString(kSection, kStartKey, m_editxIni->text());
    m_store.IniWriteString(kSection, kEndKey, m_editxFin->text());
    m_store.IniWriteBool(kSection, kAdjustKey, m_checkRecorta->isChecked());
}

// QDialog sends accept(), reject(), Escape and the window's close button through here, so a
// cancelled form also stores its entries. The base call comes last because it hides the dialog and
// ends exec().
void TFrmEditData::done(int result) {
    // A settings file that cannot be written must not hold the operator in a modal dialog.
    ui::guarded(this, [this] { FormCloseQuery(); });
    QDialog::done(result);
}

// Still valid after exec() returns: closing hides the form, and its widgets live as long as the
// dialog object.
QString TFrmEditData::startText() const {
    return m_editxIni->text();
}

QString TFrmEditData::endText() const {
    return m_editxFin->text();
}

bool TFrmEditData::adjustOrigin() const {
    return m_checkRecorta->isChecked();
}

} // namespace reports
