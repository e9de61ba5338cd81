/*
 * Lays out the trim dialog and moves its three entries between the controls and the settings
 * store. The constructor builds everything and arms the first activation, which later calls
 * firstActivated() to replace the initial values with the stored ones. storeSettings() writes the
 * same keys back, and the accessors hand the entries over without checking them.
 */
#include "reports/ui/trim_dialog.h"

#include "ui/first_activation.h"
#include "ui/fonts.h"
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

// The section holds the window's geometry as well as the three entries. Reading and writing share
// these names, so changing one loses touch with the values already stored under it.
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

// The "0" is what the field holds until the first activation puts the stored text in its place.
QLineEdit* entry(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TrimDialog::TrimDialog(ui::SettingsStore& store, QWidget* parent)
    : ui::StoringDialog(parent), m_store(store) {
    build();
}

void TrimDialog::build() {
    setObjectName(QStringLiteral("trimDialog"));
    setWindowTitle(QStringLiteral("Editar Datos descargados"));
    setFont(ui::msSansSerifFont());

    m_startField = entry(this, "startField");
    m_endField = entry(this, "endField");
    auto* startLabel = new QLabel(QStringLiteral("Eliminar mS al inicio : "), this);
    startLabel->setObjectName(QStringLiteral("startLabel"));
    startLabel->setBuddy(m_startField);
    auto* endLabel = new QLabel(QStringLiteral("Eliminar mS al final : "), this);
    endLabel->setObjectName(QStringLiteral("endLabel"));
    endLabel->setBuddy(m_endField);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    m_adjustOriginBox = new QCheckBox(QStringLiteral("Ajustar a minimo Inicio"), this);
    m_adjustOriginBox->setObjectName(QStringLiteral("adjustOriginBox"));
    // The caption stands to the left of the box.
    m_adjustOriginBox->setLayoutDirection(Qt::RightToLeft);

    QPushButton* runButton = button(this, "runButton", QStringLiteral("Ejecutar"));
    QPushButton* cancelButton = button(this, "cancelButton", QStringLiteral("Cancelar"));
    connect(runButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* entries = new QGridLayout;
    entries->addWidget(startLabel, 0, 0);
    entries->addWidget(m_startField, 0, 1);
    entries->addWidget(endLabel, 1, 0);
    entries->addWidget(m_endField, 1, 1);
    entries->setColumnStretch(1, 1);
    auto* adjust = new QHBoxLayout;
    adjust->addWidget(m_adjustOriginBox);
    adjust->addStretch(1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(runButton);
    actions->addWidget(cancelButton);
    // The inner layouts are created without a parent; addLayout() gives them to this one, which
    // belongs to the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entries);
    layout->addWidget(bevel);
    layout->addLayout(adjust);
    layout->addStretch(1);
    layout->addLayout(actions);

    // Each call only places its second widget after its first, so the calls must follow the chain
    // from start to end. The check box comes last, after both buttons, although it stands above
    // them.
    setTabOrder(m_startField, m_endField);
    setTabOrder(m_endField, runButton);
    setTabOrder(runButton, cancelButton);
    setTabOrder(cancelButton, m_adjustOriginBox);
    resize(kDesignedSize);

    // Must exist before the dialog can close, because storeSettings() uses it without a null
    // check.
    m_firstActivation = new ui::FirstActivation(this, m_store, kSection, kDefaultStoredSize,
                                                [this] { firstActivated(); });
    // Armed at the end of the build, since firstActivated() writes to both fields and the check
    // box.
    m_firstActivation->arm();
}

// Entries never stored come up as "0", "0" and an unchecked box. Both texts are restored as plain
// strings, so something that is not a number comes back just as it was typed.
void TrimDialog::firstActivated() {
    m_startField->setText(m_store.readString(kSection, kStartKey, QStringLiteral("0")));
    m_endField->setText(m_store.readString(kSection, kEndKey, QStringLiteral("0")));
    m_adjustOriginBox->setChecked(m_store.readBool(kSection, kAdjustKey, false));
}

// Writes run one after another, geometry first: an exception from one of them skips those that
// follow, while the earlier ones have already been made.
void TrimDialog::storeSettings() {
    m_firstActivation->saveGeometry();
    m_store.writeString(kSection, kStartKey, m_startField->text());
    m_store.writeString(kSection, kEndKey, m_endField->text());
    m_store.writeBool(kSection, kAdjustKey, m_adjustOriginBox->isChecked());
}

// Still readable after exec() returns, because closing the dialog hides it and leaves its controls
// alive until the dialog object itself goes.
QString TrimDialog::startText() const {
    return m_startField->text();
}

QString TrimDialog::endText() const {
    return m_endField->text();
}

bool TrimDialog::adjustOrigin() const {
    return m_adjustOriginBox->isChecked();
}

} // namespace reports
