/*
 * Lets the operator pick a serial port from a live list or type a device by hand; the text field
 * holds the answer either way. Choosing a row copies its device into the field, and each change of
 * the field decides whether the accept button is enabled. A timer keeps asking the port source for
 * the current ports, and a rebuilt list selects the row that matches the field, so the selection
 * follows the text in both directions.
 */
#include "probe/windows/probe_port_dialog.h"

#include "ui/dialog_buttons.h"
#include "ui/fonts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace probe {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The order must match the header labels, and the device must stay in column 0, which portChosen()
// reads back into the field.
QStringList columns(const probe::PortDescription& port) {
    return {text(port.device), text(port.description), text(port.manufacturer),
            text(probe::usbIds(port)), text(port.serialNumber)};
}

} // namespace

ProbePortDialog::ProbePortDialog(const QString& current, PortSource ports, QWidget* parent)
    : QDialog(parent), m_ports(std::move(ports)) {
    setObjectName(QStringLiteral("probePortDialog"));
    setWindowTitle(QStringLiteral("Puerto de la sonda"));
    setFont(ui::verdanaFont());
    resize(620, 300);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Puertos serie del sistema:"), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("portList"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({QStringLiteral("Dispositivo"), QStringLiteral("Descripción"),
                             QStringLiteral("Fabricante"), QStringLiteral("USB"),
                             QStringLiteral("N.º de serie")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list, 1);
    m_noPorts = new QLabel(QStringLiteral("El sistema no indica ningún puerto serie. Escriba el "
                                          "dispositivo abajo, por ejemplo /dev/ttyUSB0."),
                           this);
    m_noPorts->setObjectName(QStringLiteral("noPortsLabel"));
    m_noPorts->setWordWrap(true);
    layout->addWidget(m_noPorts);

    auto* deviceRow = new QHBoxLayout;
    auto* deviceLabel = new QLabel(QStringLiteral("Dispositivo:"), this);
    m_device = new QLineEdit(current, this);
    m_device->setObjectName(QStringLiteral("deviceField"));
    m_device->setPlaceholderText(QStringLiteral("/dev/ttyUSB0, /dev/ttyACM0, /dev/pts/3..."));
    deviceLabel->setBuddy(m_device);
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(m_device, 1);
    layout->addLayout(deviceRow);

    const ui::DialogButtons dialogButtons = ui::acceptCancelButtons(this);
    QDialogButtonBox* buttons = dialogButtons.box;
    m_accept = dialogButtons.accept;
    layout->addWidget(buttons);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ProbePortDialog::portChosen);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Clicking a row that is already selected changes no selection, so a field edited since
        // then would keep its text; copying again makes the double-clicked row the one accepted.
        portChosen();
        accept();
    });
    connect(m_device, &QLineEdit::textChanged, this, &ProbePortDialog::deviceEdited);
    connect(&m_refresh, &QTimer::timeout, this, &ProbePortDialog::refresh);

    // Called only after every widget exists, since refresh() reads the device field and sets the
    // empty-list notice. The timer's first tick comes a whole interval later, so the list is
    // filled here.
    refresh();
    // The initial text was set before textChanged was connected, so the button's first state is
    // worked out by hand.
    deviceEdited();
    m_refresh.start(kRefreshMs);
}

QString ProbePortDialog::device() const {
    return m_device->text().trimmed();
}

// The list is rebuilt only when it changed, so a selection and the scroll position survive
// the refreshes that find nothing new.
void ProbePortDialog::refresh() {
    std::vector<probe::PortDescription> ports = m_ports();
    // m_listed lets the first call through even when no port is found, where the new list already
    // equals the empty m_shown.
    if (m_listed && ports == m_shown) {
        return;
    }
    m_listed = true;
    m_shown = std::move(ports);
    const QSignalBlocker quiet(m_list); // rebuilding is not the operator choosing a port
    m_list->clear();
    for (const probe::PortDescription& port : m_shown) {
        auto* item = new QTreeWidgetItem(m_list, columns(port));
        // A device typed by hand that is not listed selects no row and stays in the field.
        item->setSelected(text(port.device) == device());
    }
    m_noPorts->setVisible(m_shown.empty());
}

void ProbePortDialog::portChosen() {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // An emptied selection leaves the field as it was.
    if (!selected.isEmpty()) {
        m_device->setText(selected.front()->text(0));
    }
}

void ProbePortDialog::deviceEdited() {
    // device() is trimmed, so a field of blanks alone counts as empty.
    m_accept->setEnabled(!device().isEmpty());
}

} // namespace probe
