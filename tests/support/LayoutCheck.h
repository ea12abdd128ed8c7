#pragma once

#include "ui/LayoutScale.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// One control of a layout table: its name and its place in twips.
struct TwipsPlace {
    const char* name;
    int left, top, width, height;
};

// Lengths and places of a layout drawn at the design size.
inline int designPx(int twips)
{
    return ui::LayoutScale().px(twips);
}
inline QRect designRect(int left, int top, int width, int height)
{
    return ui::LayoutScale().rect(left, top, width, height);
}

// Every named control of the screen stands exactly at its place at the scale.
inline void expectPlaces(const QWidget& screen, std::initializer_list<TwipsPlace> places,
                         const ui::LayoutScale& scale = {})
{
    for (const TwipsPlace& p : places) {
        const auto* widget = screen.findChild<QWidget*>(p.name);
        if (widget == nullptr) {
            ADD_FAILURE() << "no control " << p.name;
            continue;
        }
        EXPECT_EQ(widget->geometry(), scale.rect(p.left, p.top, p.width, p.height)) << p.name;
    }
}

// Every widget under `laidAgain` (a screen laid out again at a new scale) stands, with its
// font and style sheet, as the same widget under `fresh` (one made at that scale).
inline void expectSameLayout(const QWidget& laidAgain, const QWidget& fresh)
{
    const QList<QWidget*> again = laidAgain.findChildren<QWidget*>();
    const QList<QWidget*> made = fresh.findChildren<QWidget*>();
    ASSERT_EQ(again.size(), made.size());
    for (qsizetype i = 0; i < again.size(); ++i) {
        const QWidget* a = again[i];
        const QWidget* b = made[i];
        const std::string name =
            (a->objectName().isEmpty() ? QString(a->metaObject()->className()) : a->objectName())
                .toStdString();
        EXPECT_EQ(a->objectName(), b->objectName()) << name;
        EXPECT_EQ(a->geometry(), b->geometry()) << name;
        EXPECT_EQ(a->font().pixelSize(), b->font().pixelSize()) << name;
        EXPECT_EQ(a->styleSheet(), b->styleSheet()) << name;
    }
}
