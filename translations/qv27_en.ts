<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TAccessibility</name>
    <message>
        <source>Индикатор</source>
        <translation>Indicator</translation>
    </message>
</context>
<context>
    <name>TCalculatorFace</name>
    <message>
        <source>Выключатель Вкл</source>
        <translation>Power switch Вкл</translation>
    </message>
    <message>
        <source>Единицы угла</source>
        <translation>Angle units</translation>
    </message>
    <message>
        <source>Р, ГРД, Г</source>
        <translation>Р, ГРД, Г</translation>
    </message>
    <message>
        <source>Клавиатура калькулятора</source>
        <translation>Calculator keyboard</translation>
    </message>
</context>
<context>
    <name>TFileTab</name>
    <message>
        <source>Файл:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Импорт</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Прочитать программу из листинга (*.txt)</source>
        <translation>Read a program from a listing (*.txt)</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Записать программу листингом (*.txt)</source>
        <translation>Write the program as a listing (*.txt)</translation>
    </message>
    <message>
        <source>Примеры</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Папка с примерами программ</source>
        <translation>The folder of example programs</translation>
    </message>
    <message>
        <source>Описание файла:</source>
        <translation>File description:</translation>
    </message>
    <message>
        <source>Описание выбранного файла, только для чтения. Описание программы в памяти вернётся, когда выбор файла снят (Esc или щелчок мимо файлов).</source>
        <translation>The selected file&apos;s description, read-only. The description of the program in memory comes back when no file is selected (Esc or a click beside the files).</translation>
    </message>
    <message>
        <source>Описание файла «»:</source>
        <translation>Description of “”:</translation>
    </message>
    <message>
        <source>Описание файла «%1»:</source>
        <translation>Description of “%1”:</translation>
    </message>
    <message>
        <source>Папки</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Файлы</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Недавние</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>Недавно открытые файлы</source>
        <translation>Files opened lately</translation>
    </message>
    <message>
        <source>Нет недавних файлов</source>
        <translation>No recent files</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Память</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Калькулятор</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Вкладки меню</source>
        <translation>Menu tabs</translation>
    </message>
    <message>
        <source>Индикатор</source>
        <translation>Indicator</translation>
    </message>
    <message>
        <source>Разряд индикатора</source>
        <translation>Indicator cell</translation>
    </message>
</context>
<context>
    <name>THelpTab</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>О КВ-27</source>
        <translation>About КВ-27</translation>
    </message>
    <message>
        <source>О программировании</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Показать раздел помощи «%1»</source>
        <translation>Show the help section “%1”</translation>
    </message>
    <message>
        <source>Текст помощи</source>
        <translation>Help text</translation>
    </message>
</context>
<context>
    <name>THotKeyEdit</name>
    <message>
        <source>Очистить: </source>
        <translation>Clear: </translation>
    </message>
</context>
<context>
    <name>TKeyMapEditor</name>
    <message>
        <source>Раскладка клавиатуры</source>
        <translation>Keyboard map</translation>
    </message>
    <message>
        <source>Клавиша калькулятора</source>
        <translation>Calculator key</translation>
    </message>
    <message>
        <source>Клавиша компьютера №1</source>
        <translation>Computer key 1</translation>
    </message>
    <message>
        <source>Клавиша компьютера №2</source>
        <translation>Computer key 2</translation>
    </message>
    <message>
        <source>Клавиша №1 уже нажимает: %1; клавиша №2: %2</source>
        <translation>Key 1 already presses: %1; key 2: %2</translation>
    </message>
    <message>
        <source>Клавиша №%1 уже нажимает: %2</source>
        <translation>Key %1 already presses: %2</translation>
    </message>
</context>
<context>
    <name>TMemoryTab</name>
    <message>
        <source>Стек:</source>
        <translation>Stack:</translation>
    </message>
    <message>
        <source>Регистры:</source>
        <translation>Registers:</translation>
    </message>
    <message>
        <source>Программа:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>Описание программы:</source>
        <translation>Program description:</translation>
    </message>
    <message>
        <source>Трасса...</source>
        <translation>Trace...</translation>
    </message>
    <message>
        <source>Шаги, выполненные программой</source>
        <translation>The steps the program executed</translation>
    </message>
    <message>
        <source>Лента...</source>
        <translation>Tape...</translation>
    </message>
    <message>
        <source>Числа, на которых останавливалась программа</source>
        <translation>The numbers the program stopped at</translation>
    </message>
    <message>
        <source>Копировать программу</source>
        <translation>Copy program</translation>
    </message>
    <message>
        <source>Копировать выбранные шаги</source>
        <translation>Copy selected steps</translation>
    </message>
    <message>
        <source>Вставить программу</source>
        <translation>Paste program</translation>
    </message>
    <message>
        <source>Копировать с метками</source>
        <translation>Copy with labels</translation>
    </message>
    <message>
        <source>Вставить шаг</source>
        <translation>Insert step</translation>
    </message>
    <message>
        <source>Удалить выбранные шаги</source>
        <translation>Delete selected steps</translation>
    </message>
    <message>
        <source>Удалить шаг</source>
        <translation>Delete step</translation>
    </message>
    <message>
        <source>Вставить шаги из буфера</source>
        <translation>Paste steps from the clipboard</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Точка останова</source>
        <translation>Breakpoint</translation>
    </message>
    <message>
        <source>Точка останова (адрес перехода — не ставится)</source>
        <translation>Breakpoint (the address of a jump: not set)</translation>
    </message>
    <message>
        <source>Снять все точки останова</source>
        <translation>Clear all breakpoints</translation>
    </message>
    <message>
        <source>Оставлять точки при загрузке файла</source>
        <translation>Keep breakpoints when a file is loaded</translation>
    </message>
    <message>
        <source>Регистр %1</source>
        <translation>Register %1</translation>
    </message>
</context>
<context>
    <name>TProgramListing</name>
    <message>
        <source>%1: %2%3, код %4</source>
        <translation>%1: %2%3, code %4</translation>
    </message>
    <message>
        <source>адрес </source>
        <translation>address </translation>
    </message>
</context>
<context>
    <name>TSettingsTab</name>
    <message>
        <source>Обозначения клавиш</source>
        <translation>Key notation</translation>
    </message>
    <message>
        <source>Стандартные</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Альтернативные</source>
        <translation>Alternative</translation>
    </message>
    <message>
        <source>Индикация HEX цифр</source>
        <translation>HEX digits shown as</translation>
    </message>
    <message>
        <source>Стандартная</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Альтернативная</source>
        <translation>Alternative</translation>
    </message>
    <message>
        <source>Скорость работы</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>мс на такт</source>
        <translation>ms per step</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+колесо</source>
        <translation>Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+wheel</translation>
    </message>
    <message>
        <source>Сохранить в QV27.qv</source>
        <translation>Save to QV27.qv</translation>
    </message>
    <message>
        <source>Скорость работы, мс на такт</source>
        <translation>Speed, ms per step</translation>
    </message>
    <message>
        <source>Язык / Language</source>
        <translation>Язык / Language</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске.</source>
        <translation>The language changes at the next start.</translation>
    </message>
</context>
<context>
    <name>TTapeWindow</name>
    <message>
        <source>Лента</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>На ленту</source>
        <translation>To the tape</translation>
    </message>
    <message>
        <source>Записать на ленту число на индикаторе (Ctrl+L)</source>
        <translation>Put the number on the indicator on the tape (Ctrl+L)</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Выбранные строки в буфер обмена</source>
        <translation>The selected lines to the clipboard</translation>
    </message>
    <message>
        <source>Копировать всё</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Всю ленту в буфер обмена</source>
        <translation>The whole tape to the clipboard</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Стереть ленту</source>
        <translation>Erase the tape</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Сохранить ленту как текст или CSV</source>
        <translation>Save the tape as text or CSV</translation>
    </message>
    <message>
        <source>Строки ленты</source>
        <translation>Tape lines</translation>
    </message>
    <message>
        <source>Сохранить ленту</source>
        <translation>Save the tape</translation>
    </message>
    <message>
        <source>Текст (*.txt);;CSV (*.csv);;Все файлы (*)</source>
        <translation>Text (*.txt);;CSV (*.csv);;All files (*)</translation>
    </message>
</context>
<context>
    <name>TTitleStrip</name>
    <message>
        <source>АВТ</source>
        <translation>АВТ</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Регистр клавиатуры</source>
        <translation>Keyboard shift</translation>
    </message>
    <message>
        <source>Имя открытого файла.</source>
        <translation>The name of the open file.</translation>
    </message>
    <message>
        <source>Последний запуск программы</source>
        <translation>The program&apos;s last run</translation>
    </message>
    <message>
        <source>Свернуть</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Строка заголовка</source>
        <translation>Title bar</translation>
    </message>
    <message>
        <source>ПРГ</source>
        <translation>ПРГ</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Последний запуск программы. </source>
        <translation>The program&apos;s last run. </translation>
    </message>
    <message>
        <source>Программа работает</source>
        <translation>The program is running</translation>
    </message>
    <message>
        <source>Есть несохранённые изменения.</source>
        <translation>There are unsaved changes.</translation>
    </message>
    <message>
        <source>Есть несохранённые изменения</source>
        <translation>There are unsaved changes</translation>
    </message>
</context>
<context>
    <name>TTraceModel</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Изменено</source>
        <translation>Changed</translation>
    </message>
</context>
<context>
    <name>TTraceWindow</name>
    <message>
        <source>Шаг:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Показывать только шаги с этим номером</source>
        <translation>Show only the steps with this number</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Экспорт CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Программа ещё не запускалась</source>
        <translation>The program has not run yet</translation>
    </message>
    <message>
        <source>Трасса</source>
        <translation>Trace</translation>
    </message>
</context>
<context>
    <name>msg</name>
    <message>
        <source>Сохранить изменения в файл?</source>
        <translation>Save the changes to a file?</translation>
    </message>
    <message>
        <source>Сохранить изменения в файл «%1»?</source>
        <translation>Save the changes to the file “%1”?</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить программу</source>
        <translation>Save program</translation>
    </message>
    <message>
        <source>Программы (*.qv)</source>
        <translation>Programs (*.qv)</translation>
    </message>
    <message>
        <source>Экспорт листинга</source>
        <translation>Export listing</translation>
    </message>
    <message>
        <source>Листинги (*.txt)</source>
        <translation>Listings (*.txt)</translation>
    </message>
    <message>
        <source>Изменения не сохранены</source>
        <translation>Changes not saved</translation>
    </message>
    <message>
        <source>Перезаписать файл «%1»?</source>
        <translation>Overwrite the file “%1”?</translation>
    </message>
    <message>
        <source>Файл уже существует</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>Файл не сохраняется.</source>
        <translation>The file cannot be saved.</translation>
    </message>
    <message>
        <source>Файл не сохраняется.
«%1»: %2</source>
        <translation>The file cannot be saved.
“%1”: %2</translation>
    </message>
    <message>
        <source>Файл не открывается.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>При запуске не удалось прочитать:</source>
        <translation>At start-up these could not be read:</translation>
    </message>
    <message>
        <source>Файл «%1» не удалось прочитать при запуске: его содержимое будет потеряно. Перезаписать его?</source>
        <translation>The file “%1” could not be read at start-up: what it holds will be lost. Overwrite it?</translation>
    </message>
    <message>
        <source>Вставка программы</source>
        <translation>Paste program</translation>
    </message>
    <message>
        <source>Вставка</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Шаг 104 не пуст: вставка сдвинет его за конец памяти, и он пропадёт. Вставить шаг?</source>
        <translation>Step 104 is not empty: inserting moves it past the end of memory and it is lost. Insert the step?</translation>
    </message>
    <message>
        <source>Последние шаги памяти не пусты: вставка %1 шагов сдвинет их за конец памяти, и они пропадут. Вставить шаги?</source>
        <translation>The last steps of memory are not empty: inserting %1 steps moves them past the end of memory and they are lost. Insert the steps?</translation>
    </message>
    <message>
        <source>Вставка шагов</source>
        <translation>Paste steps</translation>
    </message>
    <message>
        <source>Удалить файл?</source>
        <translation>Delete the file?</translation>
    </message>
    <message>
        <source>Подтверждение</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Ошибка сохранения</source>
        <translation>Save error</translation>
    </message>
    <message>
        <source>Файл не открывается.
«%1»: %2</source>
        <translation>The file cannot be opened.
«%1»: %2</translation>
    </message>
    <message>
        <source>Файл не сохраняется: в папку «%1» нельзя записывать.
«%2»: %3</source>
        <translation>The file cannot be saved: the folder «%1» cannot be written to.
«%2»: %3</translation>
    </message>
    <message>
        <source>имя с * или ? не называет файла</source>
        <translation>a name with * or ? names no file</translation>
    </message>
    <message>
        <source>Импорт листинга</source>
        <translation>Import a listing</translation>
    </message>
    <message>
        <source>Открыть программу</source>
        <translation>Open a program</translation>
    </message>
    <message>
        <source>Программы и листинги (*.qv *.txt)</source>
        <translation>Programs and listings (*.qv *.txt)</translation>
    </message>
    <message>
        <source>Ошибка открытия</source>
        <translation>Open error</translation>
    </message>
    <message>
        <source>Ошибка запуска</source>
        <translation>Start-up error</translation>
    </message>
    <message>
        <source>Клавиши компьютера: %1</source>
        <translation>PC keys: %1</translation>
    </message>
    <message>
        <source>%1 — QV-27</source>
        <translation>%1 — QV-27</translation>
    </message>
    <message>
        <source>Экспорт трассы</source>
        <translation>Export trace</translation>
    </message>
    <message>
        <source>CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV (*.csv);;All files (*)</translation>
    </message>
</context>
</TS>
