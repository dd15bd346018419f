#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The texts of a rate in euros. Rates are typed and shown with the decimal comma and no thousands separator
// ("12,50"); the grid shows them as money with grouped thousands ("€ 1.234,50").
namespace RateText {

// The number a typed rate stands for: optional sign, digits with at most one decimal comma, an optional
// exponent, spaces around it allowed. Anything else (empty text, letters, a full stop, a lone sign) is no
// number.
std::optional<double> read(const QString &text);

// Whether a typed rate equals a stored one, as numbers; an empty text counts as 0 here, text that is no
// number never equals.
bool equals(const QString &text, double stored);

// The rate in an entry field: exactly two decimals, decimal comma, no grouping ("12,50", "-3,00").
QString entryText(double rate);

// The rate in a grid cell: "€ " and the amount with grouped thousands and two decimals ("€ 1.234,50",
// "-€ 3,00"); an empty value shows nothing.
QString gridText(const QVariant &rate);

} // namespace RateText
