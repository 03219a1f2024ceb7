namespace Sorbel { void ShowDailyRates() {} }
