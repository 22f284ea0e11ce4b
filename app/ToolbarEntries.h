#pragma once

// The entries of the main window's toolbar, by their index among its actions: the design puts
// a separator before each button, and the separators are counted.
namespace ToolbarEntry {
constexpr int AddItem = 1;
constexpr int StockList = 3;
constexpr int SalesList = 5;
constexpr int Profit = 7;
constexpr int About = 9;
}  // namespace ToolbarEntry
