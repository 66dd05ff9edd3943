/*
 * Supplies ready-made text styles in two steps: colourless base styles fix family, weight and
 * size, and a per-scheme object stamps one of its colours on a copy of them. The span helpers go
 * one step further and wrap a text, such a style and optional child spans into a TextSpan, which
 * flatten() later turns into runs. The colours are set at construction and have no setters, so
 * another scheme needs another object.
 */
#pragma once

#include "tovrik_ui/theme/text_span.h"
#include "tovrik_ui/theme/text_style.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tovrik_ui {

// The seven base styles of the application's text, set in Nunito.
struct AppTextStyles {
    // The values follow the field order of TextStyle: family, weight, size, colour. With no colour
    // set, a span using a base style directly takes its colour from the style around it. The
    // weights 400, 700 and 900 have the Regular, Bold and Black files of Nunito behind them.
    static TextStyle regular14() { return {QStringLiteral("Nunito"), 400, 14, std::nullopt}; }
    static TextStyle regular16() { return {QStringLiteral("Nunito"), 400, 16, std::nullopt}; }
    static TextStyle regular20() { return {QStringLiteral("Nunito"), 400, 20, std::nullopt}; }
    static TextStyle bold14() { return {QStringLiteral("Nunito"), 700, 14, std::nullopt}; }
    static TextStyle bold16() { return {QStringLiteral("Nunito"), 700, 16, std::nullopt}; }
    static TextStyle bold20() { return {QStringLiteral("Nunito"), 700, 20, std::nullopt}; }
    static TextStyle black24() { return {QStringLiteral("Nunito"), 900, 24, std::nullopt}; }
};

// The base styles in the five text colours of one colour scheme.
class ColoredTextStyles {
public:
    // Takes four of the colours; the fifth, for text on a primary fill, is fixed below and does
    // not depend on the scheme.
    ColoredTextStyles(QColor primary, QColor secondary, QColor tertiary, QColor disabled)
        : m_primary(primary), m_secondary(secondary), m_tertiary(tertiary), m_disabled(disabled) {}

    QColor primary() const { return m_primary; }
    QColor secondary() const { return m_secondary; }
    QColor tertiary() const { return m_tertiary; }
    QColor disabled() const { return m_disabled; }
    QColor onPrimary() const { return m_onPrimary; }

    // Each call builds a new TextStyle, since copyWith() leaves its source alone. Variants that
    // differ only in colour still share one cached font and metrics, because the face lookup
    // compares family, weight and size: regular14Primary() and regular14Tertiary() use the same
    // QFont.
    TextStyle regular14Primary() const { return AppTextStyles::regular14().copyWith(m_primary); }
    TextStyle regular14Secondary() const { return AppTextStyles::regular14().copyWith(m_secondary); }
    TextStyle regular14Tertiary() const { return AppTextStyles::regular14().copyWith(m_tertiary); }
    TextStyle regular16Primary() const { return AppTextStyles::regular16().copyWith(m_primary); }
    TextStyle regular16Secondary() const { return AppTextStyles::regular16().copyWith(m_secondary); }
    TextStyle regular16Tertiary() const { return AppTextStyles::regular16().copyWith(m_tertiary); }
    TextStyle regular16OnPrimary() const { return AppTextStyles::regular16().copyWith(m_onPrimary); }
    TextStyle regular20Primary() const { return AppTextStyles::regular20().copyWith(m_primary); }
    TextStyle bold14Primary() const { return AppTextStyles::bold14().copyWith(m_primary); }
    TextStyle bold14Secondary() const { return AppTextStyles::bold14().copyWith(m_secondary); }
    TextStyle bold14Tertiary() const { return AppTextStyles::bold14().copyWith(m_tertiary); }
    TextStyle bold16Primary() const { return AppTextStyles::bold16().copyWith(m_primary); }
    TextStyle bold16Secondary() const { return AppTextStyles::bold16().copyWith(m_secondary); }
    TextStyle bold16Tertiary() const { return AppTextStyles::bold16().copyWith(m_tertiary); }
    TextStyle bold16Disabled() const { return AppTextStyles::bold16().copyWith(m_disabled); }
    TextStyle bold16OnPrimary() const { return AppTextStyles::bold16().copyWith(m_onPrimary); }
    TextStyle bold20Primary() const { return AppTextStyles::bold20().copyWith(m_primary); }
    TextStyle bold20Secondary() const { return AppTextStyles::bold20().copyWith(m_secondary); }
    TextStyle bold20Tertiary() const { return AppTextStyles::bold20().copyWith(m_tertiary); }
    TextStyle black24Primary() const { return AppTextStyles::black24().copyWith(m_primary); }

    // The children come by value and are moved into the span, so a caller can hand over a
    // temporary list without a copy. They follow the text `t` in reading order, and a child
    // without a style takes this one. For example, a regular14Secondary span with one
    // bold14Primary child flattens to two runs, the secondary text first, provided neither text is
    // empty.
    TextSpan regular14PrimaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, regular14Primary(), std::move(c)}; }
    TextSpan regular14SecondaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, regular14Secondary(), std::move(c)}; }
    TextSpan regular14TertiaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, regular14Tertiary(), std::move(c)}; }
    TextSpan regular16PrimaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, regular16Primary(), std::move(c)}; }
    TextSpan bold14PrimaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, bold14Primary(), std::move(c)}; }
    TextSpan bold14SecondaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, bold14Secondary(), std::move(c)}; }
    TextSpan bold14TertiaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, bold14Tertiary(), std::move(c)}; }
    TextSpan bold16PrimaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, bold16Primary(), std::move(c)}; }
    TextSpan bold20PrimaryTextSpan(const UiText &t, QList<TextSpan> c = {}) const { return {t, bold20Primary(), std::move(c)}; }

private:
    QColor m_primary, m_secondary, m_tertiary, m_disabled;
    // Opaque white, the same value as CustomColorScheme::onPrimary; the two are separate
    // constants, so change them together.
    QColor m_onPrimary = QColor::fromRgba(0xFFFFFFFF);
};

} // namespace tovrik_ui
