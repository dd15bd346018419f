#pragma once

#include <QString>

// The texts of amounts as the program shows them, whatever the interface's language: grouped thousands with a
// full stop, two decimals after a comma. Rates, money in the reports and decimal hours share them.
namespace AmountTexts {

// "1.234,50", "-3,00"; rounded to two decimals first, so that a value that rounds to zero shows no sign.
QString decimal(double value);
// "€ 1.234,50", "-€ 3,00".
QString euros(double value);

} // namespace AmountTexts
