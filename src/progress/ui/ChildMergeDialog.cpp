/*
 * Asks in a modal box which other name belongs to the shown child and which of the two stays, and
 * returns the pair of keys; no stored data is changed here. The combo box lists the other
 * children, its current text names the second radio button, and the answer is read from the
 * widgets only after OK.
 */
#include "progress/ui/ChildMergeDialog.h"

#include "progress/ui/ScaledControls.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/ScreenWindow.h"
#include "ui/Text.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using ui::qs;

std::optional<ChildMergeChoice> chooseChildMerge(QWidget* parent,
                                                 const std::vector<ChildSummary>& children,
                                                 const std::string& shownKey,
                                                 const ui::LayoutScale& scale)
{
    const auto shown = std::find_if(children.begin(), children.end(),
                                    [&](const ChildSummary& c) { return c.key == shownKey; });
    // From here on `shown` is dereferenced, so it must have been found. A list of one child leaves
    // nothing to pick.
    if (shown == children.end() || children.size() < 2)
        return std::nullopt;

    QDialog box(parent);
    box.setObjectName("frmSamenvoegen");
    box.setWindowTitle("Samenvoegen");
    box.setWindowIcon(ui::programIcon());
    box.setFont(ui::dialogFont(scale));
    auto* layout = new QVBoxLayout(&box);
    auto* intro = new QLabel(
        QString("Is %1 ook onder een andere naam bewaard? Kies die naam:").arg(qs(shown->name)),
        &box);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* other = new QComboBox(&box);
    other->setObjectName("cboAndereNaam");
    other->setAccessibleName("Andere naam");
    // The name is for the eye; the key goes along as item data and is what is read back after OK,
    // so two children with the same name stay apart.
    for (const ChildSummary& c : children)
        if (c.key != shownKey)
            other->addItem(qs(c.name), qs(c.key));
    intro->setBuddy(other);
    layout->addWidget(other);
    layout->addWidget(new QLabel("Welke naam blijft?", &box));
    auto* keepShown = new QRadioButton(qs(shown->name), &box);
    keepShown->setObjectName("optBlijftDeze");
    keepShown->setChecked(true);
    // The combo is filled by now and stands on its first item, so the button starts with a real
    // name; the connection below keeps it in step with later picks.
    auto* keepOther = new QRadioButton(other->currentText(), &box);
    keepOther->setObjectName("optBlijftAndere");
    QObject::connect(other, &QComboBox::currentTextChanged, keepOther, &QRadioButton::setText);
    scaleOptionMark(keepShown, scale);
    scaleOptionMark(keepOther, scale);
    layout->addWidget(keepShown);
    layout->addWidget(keepOther);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    buttons->button(QDialogButtonBox::Ok)->setText("Samenvoegen");
    buttons->button(QDialogButtonBox::Cancel)->setText("Annuleren");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    box.setMinimumWidth(scale.px(5400));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // The widgets are children of `box`, which lives until the function returns, so they can still
    // be read after the dialog has closed.
    const std::string otherKey = ui::utf8(other->currentData().toString());
    // The key that goes comes first, the key that stays second: with "ann" picked beside the shown
    // "anna", keeping the shown name gives {"ann", "anna"}. The two buttons share a parent and so
    // exclude each other; unchecked here means the other name stays.
    if (keepShown->isChecked())
        return ChildMergeChoice{otherKey, shownKey};
    return ChildMergeChoice{shownKey, otherKey};
}
