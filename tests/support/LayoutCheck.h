#pragma once

#include "ui/TwipsGeometry.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// One control of a layout table: its name and its place in twips.
struct TwipsPlace {
    const char* name;
    int left, top, width, height;
};

// Every named control of the screen stands exactly at its place.
inline void expectPlaces(const QWidget& screen, std::initializer_list<TwipsPlace> places)
{
    for (const TwipsPlace& p : places) {
        const auto* widget = screen.findChild<QWidget*>(p.name);
        if (widget == nullptr) {
            ADD_FAILURE() << "no control " << p.name;
            continue;
        }
        EXPECT_EQ(widget->geometry(), ui::twipsRect(p.left, p.top, p.width, p.height)) << p.name;
    }
}
