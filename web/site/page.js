// The page around the game: the window's components, the menu, the boxes, the ranking and
// about windows, and the queue of events that the program (tavrel.js) takes from.
'use strict';

(function () {
  // What the program defines before the window shows (see web/page_definitions.h): the numbers
  // of the events, the board's keys, the menus and their commands, the about window. The page
  // keeps no copy of them.
  let defined = null;
  // The commands by their function keys ("F2") and by their stable names.
  const functionKeys = {};

  const $ = (id) => document.getElementById(id);
  const board = $('board');
  // An opaque canvas starts black, as the program's picture does: the program then sends only
  // the pixels that differ from it, and nothing is drawn before the first board.
  const context = board.getContext('2d', { alpha: false });

  // The events the program has not taken yet, oldest first. Once the program runs, each is
  // handed to it in a task of its own, in the order they came (see handOver).
  let queue = [];
  let ended = false;

  function post(kind, a, b, recordsTurn = false) {
    if (ended) return;
    queue.push({ kind: kind, a: a | 0, b: b | 0, recordsTurn: recordsTurn });
    handOver();
  }

  // While a box is open the window takes no input: only its dialog does.
  let dialogsOpen = 0;
  function boxOpen() { return dialogsOpen > 0; }

  function command(number) {
    closeMenus();
    if (!boxOpen()) post(defined.events.command, number, 0);
  }

  // ---- the boxes ----
  const boxes = new Map();
  let nextBox = 1;

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ---- the texts, in the player's language, as the program gives them by their names ----
  const texts = {};
  const T = (name) => texts[name];

  // Shows a caption such as "E&xit" or "游戏(&G)": the letter after "&" is its access key,
  // shown underlined, and "&&" is a plain "&". Returns the key in lower case, or '' for none.
  function showCaption(e, caption) {
    e.textContent = '';
    let key = '';
    let plain = '';
    for (let i = 0; i < caption.length; ++i) {
      const next = caption[i + 1];
      if (caption[i] === '&' && next === '&') {
        plain += '&';
        ++i;
      } else if (caption[i] === '&' && next !== undefined && !key) {
        e.append(plain, element('u', '', next));
        plain = '';
        key = next.toLowerCase();
        ++i;
      } else {
        plain += caption[i];
      }
    }
    if (plain) e.append(plain);
    return key;
  }

  // A caption without its access key, for a command bar that no key reaches: "&Easy" is "Easy",
  // "帮助(&H)" is "帮助".
  function plainCaption(caption) {
    return caption.replace(/\(&[^&]\)$/, '').replace(/&(.)/g, '$1');
  }

  function buttonWithKey(caption) {
    const button = element('button');
    button.type = 'button';
    const key = showCaption(button, caption);
    if (key) button.dataset.key = key;
    return button;
  }

  function openDialog(dialog, box, onCancel) {
    const focusBefore = document.activeElement === document.body ? grid : document.activeElement;
    document.body.appendChild(dialog);
    dialog.addEventListener('cancel', (e) => {
      e.preventDefault();
      if (onCancel) onCancel();
    });
    dialog.addEventListener('keydown', (e) => {
      if (e.altKey && !e.ctrlKey) {
        const button = dialog.querySelector('button[data-key="' + e.key.toLowerCase() + '"]');
        if (button) { e.preventDefault(); button.click(); }
      }
    });
    box.close = (answer, text) => {
      if (box.answered) return;
      --dialogsOpen;
      box.answered = true;
      // An input box's text waits for the program to read it with the answer.
      if (box.input) box.text = text || '';
      else boxes.delete(box.id);
      dialog.close();
      dialog.remove();
      if (focusBefore && focusBefore.focus && document.contains(focusBefore)) focusBefore.focus();
      post(defined.events.answered, box.id, answer, timeIsUp());
    };
    ++dialogsOpen;
    dialog.showModal();
  }

  function openBox(kind, caption, text, initialText = '') {
    const id = nextBox++;
    const box = { id: id, answered: false, text: '', input: kind === 'input' };
    boxes.set(id, box);
    const dialog = element('dialog', 'box ' + kind);
    dialog.setAttribute('aria-label', caption || 'Tavrel');
    const title = element('div', 'title', caption);
    const content = element('div', 'content');
    if (kind === 'question') content.append(element('div', 'icon information', 'i'));
    if (kind === 'error') content.append(element('div', 'icon error', '×'));
    const body = element('div', 'text-area');
    const message = element('div', 'text', text);
    message.id = 'box-text-' + id;
    dialog.setAttribute('aria-describedby', message.id);
    body.append(message);
    content.append(body);
    const buttons = element('div', 'buttons');
    let initial;
    let cancel;
    if (kind === 'question') {
      const yes = buttonWithKey(T('BoxYes'));
      const no = buttonWithKey(T('BoxNo'));
      yes.addEventListener('click', () => box.close(1));
      no.addEventListener('click', () => box.close(0));
      buttons.append(yes, no);
      initial = yes;
      cancel = () => box.close(0);
    } else if (kind === 'input') {
      const input = element('input');
      input.type = 'text';
      input.maxLength = 255;
      input.value = initialText;
      input.setAttribute('aria-labelledby', message.id);
      body.append(input);
      const ok = buttonWithKey(T('BoxOk'));
      const cancelButton = buttonWithKey(T('BoxCancel'));
      ok.addEventListener('click', () => box.close(1, input.value));
      cancelButton.addEventListener('click', () => box.close(0));
      input.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') { e.preventDefault(); ok.click(); }
      });
      buttons.append(ok, cancelButton);
      initial = input;
      cancel = () => box.close(0);
    } else {
      const ok = buttonWithKey(T('BoxOk'));
      ok.addEventListener('click', () => box.close(1));
      buttons.append(ok);
      initial = ok;
      cancel = () => box.close(1);
    }
    dialog.append(title, content, buttons);
    openDialog(dialog, box, cancel);
    initial.focus();
    if (kind === 'input') initial.select();
    return id;
  }

  function openAbout(versionText) {
    const id = nextBox++;
    const box = { id: id, answered: false, text: '', input: false };
    boxes.set(id, box);
    const dialog = element('dialog', 'about');
    dialog.setAttribute('aria-label', T('AboutTitle'));
    const title = element('div', 'title', T('AboutTitle'));
    const body = element('div', 'about-body');
    const about = defined.about;
    const at = about.layout;
    const place = (p) => 'left:' + p.left + 'px;top:' + p.top + 'px';
    const icon = element('img');
    icon.src = 'icon32.png';
    icon.alt = '';
    icon.style.cssText = place(at.icon) + ';width:' + at.icon.width + 'px;height:' + at.icon.height + 'px';
    const name = element('div', '', 'Tavrel');
    name.style.cssText = place(at.name) + ';width:' + at.name.width + 'px;text-align:center;font:bold 13px Arial,sans-serif';
    const ver = element('div', 'version', versionText);
    ver.style.cssText = place(at.version);
    // The two labels end just left of their links, whatever width the language gives them.
    const homeLabel = element('div', 'home-label', T('AboutHomePage'));
    homeLabel.style.cssText = 'right:' + (at.width - at.homeLabelRight) + 'px;top:' + at.homeLabelTop + 'px';
    const home = element('a', 'home', about.homePage);
    home.href = about.homePage;
    home.target = '_blank';
    home.rel = 'noopener noreferrer';
    home.style.cssText = place(at.homeLink);
    const mailLabel = element('div', 'mail-label', T('AboutMail'));
    mailLabel.style.cssText = 'right:' + (at.width - at.mailLabelRight) + 'px;top:' + at.mailLabelTop + 'px';
    const mail = element('a', 'mail', about.mailAddress);
    mail.href = 'mailto:' + about.mailAddress;
    mail.target = '_blank';
    mail.rel = 'noopener noreferrer';
    mail.style.cssText = place(at.mailLink);
    const memo = element('pre', '', T('AboutHowToPlay'));
    const close = element('button', '', T('AboutClose'));
    close.type = 'button';
    close.style.cssText = place(at.close) + ';width:' + at.close.width + 'px';
    close.addEventListener('click', () => box.close(1));
    body.append(icon, name, ver, homeLabel, home, mailLabel, mail, memo, close);
    dialog.append(title, body);
    // Escape does not close the about window: only its close button does.
    openDialog(dialog, box, null);
    close.focus();
    return id;
  }

  // A closed input box is forgotten once the program has read its text.
  function boxText(id) {
    const box = boxes.get(id);
    boxes.delete(id);
    return box ? box.text : '';
  }

  // ---- the window's components ----
  // The pixels are a view of the program's memory, valid during the call: the canvas copies them.
  function putPicture(pixels, x, y, w, h) {
    context.putImageData(new ImageData(pixels, w, h), x, y);
  }

  // What the window shows besides the board; the page changes only what differs, so that a
  // screen reader hears of what changed alone.
  let boardInput = true;
  let shown = {};
  function setStatus(status) {
    const changed = (field) => shown[field] !== status[field];
    if (changed('caption')) $('level').textContent = status.caption;
    if (changed('gaugeShown')) $('gauge').hidden = !status.gaugeShown;
    if (changed('gaugeValue')) {
      $('gauge-bar').style.width = status.gaugeValue + '%';
      $('gauge-text').textContent = status.gaugeValue + '%';
      $('gauge').setAttribute('aria-valuenow', String(status.gaugeValue));
    }
    if (changed('gaugeColour')) $('gauge-bar').style.background = '#' + status.gaugeColour.toString(16).padStart(6, '0');
    if (changed('scoreShown')) $('score').hidden = !status.scoreShown;
    if (changed('scoreText')) $('score').textContent = status.scoreText;
    if (changed('cover')) $('cover').hidden = !status.cover;
    // The check marks come by their commands' names, as the program's command table has them.
    for (const name in status.marks) {
      if (!shown.marks || shown.marks[name] !== status.marks[name]) checkEntry(name, status.marks[name]);
    }
    if (changed('dealNumber')) {
      // The link opens this deal again, in this page or another's, as practice.
      $('deal-caption').hidden = $('deal-link').hidden = !status.dealNumber;
      $('deal-link').textContent = status.dealNumber;
      $('deal-link').href = '#deal=' + status.dealNumber;
    }
    boardInput = status.boardInput;
    shown = status;
  }

  let countdown = 0;
  function setCountdown(run, interval) {
    if (countdown) clearInterval(countdown);
    countdown = 0;
    if (run) countdown = setInterval(() => post(defined.events.tick, run, 0), interval);
    keepAwake(run !== 0);
  }

  // ---- the ranking window ----
  const ranking = $('ranking');
  function showRanking() {
    if (ranking.hidden) {
      // A hidden window comes back centred over the main window; an open one stays put.
      ranking.hidden = false;
      const outer = $('window').getBoundingClientRect();
      const stage = $('stage').getBoundingClientRect();
      ranking.style.left = Math.round(outer.left - stage.left + (outer.width - ranking.offsetWidth) / 2) + 'px';
      ranking.style.top = Math.round(outer.top - stage.top + (outer.height - ranking.offsetHeight) / 2) + 'px';
    }
    ranking.style.zIndex = 6;
    $('ranking-ok').focus();
  }
  // A name too long for the window ends in an ellipsis (the style sheet cuts it); the whole name
  // is its tooltip and what a screen reader reads.
  // A record whose kept game replays to its score shows the verified mark; one with a game to
  // watch, its Watch button.
  function setRankingRow(d, score, name, watchable, verified) {
    $('score' + d).textContent = score;
    const label = $('name' + d);
    label.textContent = name;
    label.title = name;
    label.setAttribute('aria-label', name);
    const mark = $('verified' + d);
    mark.hidden = !verified;
    mark.title = T('RankingVerified');
    const watch = $('watch' + d);
    watch.hidden = !watchable;
    watch.setAttribute('aria-label', T('RankingWatchName').replace('{0}', T(['', 'DifficultyEasy', 'DifficultyNormal', 'DifficultyHard'][d])));
  }
  // The window makes room for the watched game, which takes no input but Escape.
  for (const d of [1, 2, 3]) {
    $('watch' + d).addEventListener('click', () => {
      ranking.hidden = true;
      grid.focus();
      post(defined.events.watch, d, 0);
    });
  }
  ranking.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') ranking.hidden = true;
  });
  $('reset').addEventListener('click', () => command(defined.commands['reset-records'].number));
  $('ranking-ok').addEventListener('click', () => { ranking.hidden = true; });
  ranking.querySelector('.close').addEventListener('click', () => { ranking.hidden = true; });
  (function draggable(handle, win) {
    let from = null;
    handle.addEventListener('pointerdown', (e) => {
      if (e.target.closest('button')) return;
      from = { x: e.clientX - win.offsetLeft, y: e.clientY - win.offsetTop };
      handle.setPointerCapture(e.pointerId);
    });
    handle.addEventListener('pointermove', (e) => {
      if (!from) return;
      win.style.left = (e.clientX - from.x) + 'px';
      win.style.top = (e.clientY - from.y) + 'px';
    });
    handle.addEventListener('pointerup', () => { from = null; });
  })(ranking.querySelector('.title'), ranking);

  // ---- the menu ----
  function closeMenus() {
    for (const menu of document.querySelectorAll('.menu.open')) menu.classList.remove('open');
    closeToolLists();
  }
  function openMenu(menu) {
    closeMenus();
    menu.classList.add('open');
    const first = menu.querySelector('li[data-command]');
    for (const li of menu.querySelectorAll('li')) li.classList.toggle('active', li === first);
    if (touchScreen.matches) keepOnScreen(menu.querySelector('.dropdown'));
  }
  // The menu bar from the program's table: a drop-down menu for each menu, then the bar's own
  // commands. Each entry carries its command's stable name and number; its caption is a text
  // the program gives by name.
  function menuEntry(c) {
    const li = element('li');
    li.setAttribute('role', c.checkable ? 'menuitemcheckbox' : 'menuitem');
    if (c.checkable) li.setAttribute('aria-checked', 'false');
    li.dataset.command = c.number;
    li.dataset.name = c.name;
    const caption = element('span');
    caption.dataset.text = c.caption;
    li.append(caption, element('kbd', '', c.key));
    li.addEventListener('click', () => command(c.number));
    return li;
  }
  function buildMenus() {
    const bar = $('menubar');
    bar.textContent = '';
    for (const m of defined.menus) {
      const menu = element('div', 'menu');
      menu.dataset.name = m.name;
      const title = element('button', 'menu-title');
      title.type = 'button';
      title.setAttribute('role', 'menuitem');
      title.setAttribute('aria-haspopup', 'true');
      title.dataset.text = m.caption;
      title.addEventListener('click', () => {
        if (menu.classList.contains('open')) closeMenus(); else openMenu(menu);
      });
      const list = element('ul', 'dropdown');
      list.setAttribute('role', 'menu');
      for (const c of m.commands) {
        if (c.separatorBefore) {
          const line = element('li', 'separator');
          line.setAttribute('role', 'separator');
          list.append(line);
        }
        list.append(menuEntry(c));
      }
      menu.append(title, list);
      bar.append(menu);
    }
    for (const c of defined.bar) {
      const button = element('button', 'menu-title command');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      button.dataset.command = c.number;
      button.dataset.name = c.name;
      button.dataset.text = c.caption;
      button.addEventListener('click', () => command(c.number));
      bar.append(button);
    }
    for (const name in defined.commands) {
      const c = defined.commands[name];
      if (c.key) functionKeys[c.key] = c.number;
    }
  }
  // ---- the command bar of a touch screen ----
  // Built from the program's table as the menus are: a button for each command of its own, and for
  // each group a button that opens the list of its commands. Each button and entry carries its
  // command's stable name and number; its caption is the command's text without an access key.
  function buildToolbar() {
    const bar = $('toolbar');
    bar.textContent = '';
    for (const item of defined.toolbar) {
      const button = element('button');
      button.type = 'button';
      button.dataset.name = item.name;
      button.dataset.caption = item.caption;
      bar.append(button);
      if (!item.commands) {
        button.dataset.command = item.number;
        if (item.checkable) button.setAttribute('aria-pressed', 'false');
        button.addEventListener('click', () => command(item.number));
        continue;
      }
      const list = element('ul', 'tool-list');
      list.id = 'tool-list-' + item.name;
      list.setAttribute('role', 'menu');
      list.hidden = true;
      for (const c of item.commands) {
        const entry = element('li');
        entry.setAttribute('role', c.checkable ? 'menuitemcheckbox' : 'menuitem');
        if (c.checkable) entry.setAttribute('aria-checked', 'false');
        entry.tabIndex = -1;
        entry.dataset.command = c.number;
        entry.dataset.name = c.name;
        entry.dataset.caption = c.caption;
        entry.addEventListener('click', () => command(c.number));
        list.append(entry);
      }
      button.setAttribute('aria-haspopup', 'menu');
      button.setAttribute('aria-expanded', 'false');
      button.setAttribute('aria-controls', list.id);
      button.addEventListener('click', () => {
        if (list.hidden) openToolList(button, list); else closeMenus();
      });
      list.addEventListener('keydown', (e) => toolListKeys(e, list));
      bar.append(list);
    }
  }
  // A list opens above its button where there is room, else below, and never past the screen's
  // sides; the first entry takes the focus, so that the keyboard can walk it.
  function openToolList(button, list) {
    closeMenus();
    list.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    const r = button.getBoundingClientRect();
    const height = list.offsetHeight;
    const room = document.documentElement.clientWidth - list.offsetWidth;
    list.style.left = Math.max(0, Math.min(r.left, room)) + 'px';
    list.style.top = (r.top >= height ? r.top - height : r.bottom) + 'px';
    list.firstElementChild.focus({ preventScroll: true });
  }
  function closeToolLists() {
    for (const list of document.querySelectorAll('.tool-list:not([hidden])')) {
      const button = document.querySelector('[aria-controls="' + list.id + '"]');
      button.setAttribute('aria-expanded', 'false');
      list.hidden = true;
      if (list.contains(document.activeElement)) button.focus({ preventScroll: true });
    }
  }
  // The keyboard in an open list: the arrows walk it, Enter or Space chooses, Escape closes it.
  function toolListKeys(e, list) {
    const entries = Array.from(list.children);
    const at = entries.indexOf(document.activeElement);
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      entries[(at + (e.key === 'ArrowDown' ? 1 : entries.length - 1)) % entries.length].focus();
    } else if (e.key === 'Enter' || e.key === ' ') {
      if (at >= 0) entries[at].click();
    } else if (e.key === 'Escape' || e.key === 'Tab') {
      closeMenus();
      if (e.key === 'Tab') return;
    } else return;
    e.preventDefault();
    e.stopPropagation();
  }
  // A drop-down that would pass the screen's right edge moves left, and a long one scrolls.
  function keepOnScreen(list) {
    list.style.left = '';
    list.style.maxHeight = '';
    const r = list.getBoundingClientRect();
    const page = document.documentElement;
    if (r.right > page.clientWidth) list.style.left = Math.max(-r.left, page.clientWidth - r.right) + 'px';
    if (r.bottom > page.clientHeight) list.style.maxHeight = Math.max(88, page.clientHeight - r.top) + 'px';
  }

  // A checkable command's mark: its menu entries are checked, its own button on the command bar
  // pressed.
  function checkEntry(name, checked) {
    for (const entry of document.querySelectorAll('[data-command][data-name="' + name + '"]')) {
      const menuEntry = entry.getAttribute('role') === 'menuitemcheckbox';
      entry.setAttribute(menuEntry ? 'aria-checked' : 'aria-pressed', String(checked));
    }
  }
  function define(definitions) {
    defined = definitions;
    // The board picture's size, for the canvas and the style sheet: the window shows none of it yet.
    board.width = defined.board.width;
    board.height = defined.board.height;
    document.documentElement.style.setProperty('--picture-width', defined.board.width + 'px');
    document.documentElement.style.setProperty('--picture-height', defined.board.height + 'px');
    buildMenus();
    buildToolbar();
    // What was typed while the program loaded is acted on now, in its order.
    for (const e of earlyKeys) keyDown(e);
    earlyKeys = [];
  }
  document.addEventListener('pointerdown', (e) => { if (!e.target.closest('.menu, #toolbar')) closeMenus(); });

  function menuKeys(e) {
    const open = document.querySelector('.menu.open');
    if (!open) return false;
    const items = Array.from(open.querySelectorAll('li[data-command]'));
    const at = items.findIndex((li) => li.classList.contains('active'));
    // An entry's access key, a letter on its own, chooses it.
    const plain = !e.altKey && !e.ctrlKey && !e.metaKey;
    const chosen = plain && items.find((li) => li.dataset.key && li.dataset.key === e.key.toLowerCase());
    const menus = Array.from(document.querySelectorAll('.menu'));
    if (e.key === 'Escape') closeMenus();
    else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      const next = (at + (e.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length;
      items.forEach((li, i) => li.classList.toggle('active', i === next));
    } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      const m = menus.indexOf(open);
      openMenu(menus[(m + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length]);
    } else if (e.key === 'Enter' || e.key === ' ') {
      if (at >= 0) command(Number(items[at].dataset.command));
    } else if (chosen) {
      command(Number(chosen.dataset.command));
    } else return false;
    e.preventDefault();
    return true;
  }

  // Keys that come before the program has defined its commands wait for them.
  let earlyKeys = [];
  document.addEventListener('keydown', (e) => {
    if (defined) keyDown(e); else earlyKeys.push(e);
  });
  function keyDown(e) {
    if (e.key in functionKeys && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey) {
      // The browser's own use of these keys (search, reload, caret browsing...) never runs.
      e.preventDefault();
      if (!boxOpen() && !ended) command(functionKeys[e.key]);
      return;
    }
    if (boxOpen() || ended) return;
    if (menuKeys(e)) return;
    const onBoard = document.activeElement === document.body || document.activeElement === grid;
    if (onBoard && e.key in defined.boardKeys && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      post(defined.events.key, defined.boardKeys[e.key], 0);
      return;
    }
    if (e.altKey && !e.ctrlKey && !e.metaKey) {
      const key = e.key.toLowerCase();
      const target = document.querySelector('#menubar > [data-key="' + key + '"]');
      if (!target) return;
      e.preventDefault();
      if (target.classList.contains('menu')) openMenu(target); else target.click();
    }
  }

  // ---- the board ----
  board.addEventListener('pointerdown', (e) => {
    // Any button presses, as on the desktop.
    if (!defined || !boardInput || boxOpen()) return;
    const r = board.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * board.width / r.width);
    const y = Math.floor((e.clientY - r.top) * board.height / r.height);
    post(defined.events.press, x, y);
  });
  // A tap is a press, never a zoom or a scroll.
  board.addEventListener('dblclick', (e) => e.preventDefault());
  board.addEventListener('contextmenu', (e) => e.preventDefault());
  // On a touch screen a long press opens no menu anywhere in the game, only in a box's entry.
  document.addEventListener('contextmenu', (e) => {
    if (touchScreen.matches && !e.target.closest('input')) e.preventDefault();
  });

  // ---- what a screen reader reads of the board: a grid of its cells, and announcements ----
  const grid = $('grid');
  let gridSize = '';
  function setGrid(columns, rows, left, top, cellWidth, cellHeight, names, states) {
    if (gridSize !== columns + 'x' + rows) {
      gridSize = columns + 'x' + rows;
      grid.textContent = '';
      grid.style.setProperty('--cell-width', cellWidth + 'px');
      grid.style.setProperty('--cell-height', cellHeight + 'px');
      grid.setAttribute('aria-rowcount', String(rows));
      grid.setAttribute('aria-colcount', String(columns));
      for (let y = 1; y <= rows; ++y) {
        const row = element('div');
        row.setAttribute('role', 'row');
        row.setAttribute('aria-rowindex', String(y));
        for (let x = 1; x <= columns; ++x) {
          const cell = element('div');
          cell.setAttribute('role', 'gridcell');
          cell.id = 'cell-' + x + '-' + y;
          cell.setAttribute('aria-colindex', String(x));
          row.append(cell);
        }
        grid.append(row);
      }
    }
    const cells = grid.querySelectorAll('[role="gridcell"]');
    cells.forEach((cell, i) => {
      cell.textContent = names[i];
      cell.setAttribute('aria-selected', String(states[i] === 's' || states[i] === 'b'));
      if (states[i] === 'h' || states[i] === 'b') cell.setAttribute('aria-description', T('Hinted'));
      else cell.removeAttribute('aria-description');
    });
    placeGrid(left, top, cellHeight);
  }
  // The rows stand where the tile block's rows stand, so that a reader's highlight falls on them.
  function placeGrid(left, top, h) {
    grid.querySelectorAll('[role="row"]').forEach((row, i) => {
      row.style.left = left + 'px';
      row.style.top = top + i * h + 'px';
    });
  }
  function setCursor(shown, x, y, left, top, w, h) {
    const cursor = $('cursor');
    cursor.hidden = !shown;
    cursor.style.cssText = 'left:' + left + 'px;top:' + top + 'px;width:' + w + 'px;height:' + h + 'px';
    const cell = $('cell-' + x + '-' + y);
    if (cell) grid.setAttribute('aria-activedescendant', cell.id); else grid.removeAttribute('aria-activedescendant');
  }
  function announce(text) {
    const announcer = $('announcer');
    // The same text twice in a row is still read twice.
    announcer.textContent = '';
    setTimeout(() => { announcer.textContent = text; }, 0);
  }

  // A notice that waits for nobody (the game could not be saved): a line below the window that a
  // screen reader reads out as it appears, until the player closes it.
  function notify(text) {
    let notice = $('notice');
    if (!notice) {
      notice = element('div');
      notice.id = 'notice';
      const message = element('span');
      message.setAttribute('role', 'alert');
      const close = element('button', '', '×');
      close.type = 'button';
      close.setAttribute('aria-label', T('CloseWindow'));
      close.addEventListener('click', () => { notice.hidden = true; });
      notice.append(message, close);
      $('window').append(notice);
    }
    notice.hidden = false;
    const message = notice.querySelector('[role="alert"]');
    // The same text again is still read out.
    message.textContent = '';
    setTimeout(() => { message.textContent = text; }, 0);
  }

  // ---- the scale ----
  // At a desktop size the window is scaled as a whole: by whole device pixels where it fits, fitted
  // where it does not. On a touch screen the game fills the screen, laid out for the hand.
  const touchScreen = window.matchMedia('(pointer: coarse)');
  // The window has its size once the program has defined the board's.
  function fit() {
    if (!defined) return;
    if (touchScreen.matches) fitToScreen(); else fitWindow();
  }
  function fitWindow() {
    const win = $('window');
    const width = defined.board.width, height = win.offsetHeight;
    const room = Math.min(window.innerWidth / width, window.innerHeight / height);
    const ratio = window.devicePixelRatio || 1;
    let scale = room;
    if (room >= 1) scale = Math.max(1, Math.floor(Math.min(room, 2) * ratio)) / ratio;
    win.style.transform = 'translateX(-50%) scale(' + scale + ')';
    $('stage').style.height = Math.ceil(height * scale) + 'px';
  }
  window.addEventListener('resize', fit);
  touchScreen.addEventListener('change', fit);
  // Fitted when the window's height is first known and whenever it changes, after the browser's
  // own layout: asking for the height while the page opens would lay it out twice.
  new ResizeObserver(fit).observe($('window'));

  // The board as large as the rest of the game leaves room for: the menu bar, the status and the
  // deal number above and below it and the command bar at the bottom (stacked), or all of them in
  // a column beside it (side), whichever gives the larger board. The side column is tried at a few
  // widths, the narrowest where it fits the screen's height first, and only where it could give a
  // larger board: each try lays the page out. The board's width is a whole number of device
  // pixels, and it starts on one.
  const SIDE_COLUMN_WIDTHS = [216, 288, 360];
  function fitToScreen() {
    closeMenus();
    const win = $('window');
    win.style.transform = '';
    $('stage').style.height = '';
    const width = win.clientWidth, height = win.clientHeight;
    const rest = () => $('menubar').offsetHeight + $('status').offsetHeight + $('deal').offsetHeight + $('toolbar').offsetHeight;
    const arrange = (side, boardWidth) => {
      win.classList.toggle('side', side);
      win.style.setProperty('--board-width', boardWidth + 'px');
      const column = side ? width - boardWidth : width;
      const columns = column >= 720 ? 8 : column >= 288 ? 4 : 3;
      const buttons = defined.toolbar.length;
      $('toolbar').style.setProperty('--tool-columns', columns);
      $('toolbar').style.setProperty('--last-span', columns - (buttons - 1) % columns);
    };
    arrange(false, width);
    const stacked = { rest: rest(), above: $('menubar').offsetHeight + $('status').offsetHeight };
    const picture = defined.board;
    let best = { side: false, scale: Math.min(width / picture.width, (height - stacked.rest) / picture.height) };
    // The column left beside a board of the screen's height.
    const beside = width - picture.width * height / picture.height;
    for (const least of SIDE_COLUMN_WIDTHS) {
      const column = Math.max(least, beside);
      const scale = Math.min(height / picture.height, (width - column) / picture.width);
      if (column >= width || scale <= best.scale) break;
      arrange(true, width - column);
      if (rest() > height) continue;
      best = { side: true, scale };
      break;
    }
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(picture.width * best.scale * ratio)) / ratio / picture.width;
    const boardWidth = picture.width * scale, boardHeight = picture.height * scale;
    arrange(best.side, best.side ? boardWidth : width);
    win.style.setProperty('--board-height', boardHeight + 'px');
    // Where the board's corner falls: the column's middle beside the rest, or below the menu bar,
    // half the room left over and the status when stacked.
    const left = best.side ? 0 : (width - boardWidth) / 2;
    const top = best.side ? (height - boardHeight) / 2 : stacked.above + (height - stacked.rest - boardHeight) / 2;
    const shift = (at) => Math.round(at * ratio) / ratio - at;
    const surface = $('surface');
    surface.style.transform = 'translate(' + shift(left) + 'px, ' + shift(top) + 'px) scale(' + scale + ')';
    // Drawn smaller than its pixels, the board is smoothed: every pixel dropped alike would thin
    // some letters' strokes and not others.
    surface.classList.toggle('smoothed', scale * ratio < 1);
  }

  // ---- a phone's day ----
  // The page out of sight (another tab, the screen turned off) pauses the game, as a minimised
  // window does.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && defined) post(defined.events.hidden, 0, 0);
  });
  // While the game's time runs the screen stays on, where the browser can keep it so. The browser
  // lets the lock go when the page is hidden; the game is paused then, and its resume asks again.
  let awake = null;  // the lock asked for (a promise of it), or null
  function keepAwake(wanted) {
    if (wanted && !awake && navigator.wakeLock && document.visibilityState === 'visible') {
      const asked = navigator.wakeLock.request('screen').then((lock) => {
        lock.addEventListener('release', () => { if (awake === asked) awake = null; });
        return lock;
      }, () => {
        if (awake === asked) awake = null;
        return null;
      });
      awake = asked;
    } else if (!wanted && awake) {
      const asked = awake;
      awake = null;
      asked.then((lock) => lock && lock.release());
    }
  }

  // What a caption's access key chooses: a drop-down's entry, a whole menu, a menu bar's command.
  function keyHolder(e) {
    if (e.closest('li')) return e.closest('li');
    if (e.parentElement.classList.contains('menu')) return e.parentElement;
    return e.closest('#menubar') ? e : null;
  }

  // The window shows once the program has given its texts: every caption, label and name of
  // the page, each menu's Alt key and each entry's key taken from its caption.
  function showWindow(languageTag) {
    document.documentElement.lang = languageTag;
    for (const e of document.querySelectorAll('[data-text]')) {
      const key = showCaption(e, T(e.dataset.text));
      const holder = keyHolder(e);
      if (key && holder) holder.dataset.key = key;
    }
    for (const e of document.querySelectorAll('[data-caption]')) e.textContent = plainCaption(T(e.dataset.caption));
    for (const e of document.querySelectorAll('[data-label]')) e.setAttribute('aria-label', T(e.dataset.label));
    for (const e of document.querySelectorAll('[data-alt]')) e.alt = T(e.dataset.alt);
    // On a touch screen the captions decide how much room the board has.
    if (touchScreen.matches) fitToScreen();
    $('window').classList.remove('waiting');
    // The board has the keyboard from the start, and a screen reader starts on it. The window is
    // where it belongs already: scrolling it into view would lay the page out before its frame.
    grid.focus({ preventScroll: true });
  }

  // What the player asked for in the page's address, and the browser's languages, one a line.
  function askedLanguage() {
    return new URLSearchParams(location.search).get('lang') || '';
  }
  // The deal the page's address opens (…/#deal=2-4093817), as typed; the program reads it.
  function askedDeal() {
    const match = /^#deal=(.*)$/.exec(location.hash);
    if (!match) return '';
    let typed = match[1];
    try { typed = decodeURIComponent(typed); } catch (e) { /* shown as it stands in the error box */ }
    return typed.slice(0, 255);
  }
  // A deal link followed from this page, or typed into its address, opens in a fresh start: the
  // game under way is saved at rest and the new deal replaces it there.
  window.addEventListener('hashchange', () => { if (askedDeal()) location.reload(); });
  function browserLanguages() {
    if (navigator.languages && navigator.languages.length) return navigator.languages.join('\n');
    return navigator.language || '';
  }

  // ---- the records' storage ----
  // A lone surrogate (half of a pair, which no character is) becomes U+FFFD: on its way to UTF-8
  // it would otherwise take the character after it along.
  function wellFormed(s) {
    return s.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
  }
  // The records' lock, where the browser has Web Locks: held from lockRecords until unlockRecords,
  // so that tabs reading and storing records take turns; 1 once held, 0 without Web Locks. The
  // lock does not order local storage between tabs: what another tab stored in its turn can reach
  // this tab after the lock does. So a turn that stores moves the records' generation on, in local
  // storage after the records and then in IndexedDB, which every tab reads as it stands; a tab that
  // takes the lock waits (a second at most) until its local storage shows the generation
  // IndexedDB holds, and with it every record stored before.
  const GENERATION = 'tavrel.records.generation';
  let unlockRecords = () => Promise.resolve();
  function lockRecords() {
    if (!navigator.locks) return Promise.resolve(0);
    return new Promise((held) => {
      navigator.locks.request('tavrel.records', async () => {
        const generation = await storedGeneration();
        await localGeneration(generation);
        return new Promise((release) => {
          unlockRecords = async (stored) => {
            unlockRecords = () => Promise.resolve();
            if (stored) await moveGeneration(generation + stored);
            release();
          };
          held(1);
        });
      }).catch(() => held(0));
    });
  }
  // The program handles the answers of the boxes that come once a game's time is up (the box
  // that says so, then the record's name, or the record that stands) and the ranking window's
  // reset inside a turn of the records' lock: they go on to read and store the records. The store
  // checks that it is in a turn (inRecordsTurn) and says each time it stored (recordsStored): the
  // generation moves on by one for each. Other events never wait for the lock.
  let recordsTurn = null;
  const timeIsUp = () => shown.gaugeShown === true && shown.gaugeValue === 0;
  function takesRecordsTurn(e) {
    return e.recordsTurn || (e.kind === defined.events.command && e.a === defined.commands['reset-records'].number);
  }
  async function inRecordsTurn(handle) {
    await lockRecords();
    recordsTurn = { stored: 0 };
    try {
      handle();
    } finally {
      const stored = recordsTurn.stored;
      recordsTurn = null;
      await unlockRecords(stored);
    }
  }
  let generationStore = null;
  function generationTransaction(mode) {
    generationStore = generationStore || new Promise((resolve, reject) => {
      const request = indexedDB.open('tavrel', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('records');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    return generationStore.then((db) => db.transaction('records', mode));
  }
  // The generation as IndexedDB holds it; 0 when it holds none or cannot be read.
  function storedGeneration() {
    return generationTransaction('readonly').then((t) => new Promise((resolve) => {
      const request = t.objectStore('records').get('generation');
      request.onsuccess = () => resolve(Number(request.result) || 0);
      request.onerror = () => resolve(0);
    })).catch(() => 0);
  }
  function localGeneration(generation) {
    const shown = () => {
      try {
        return (Number(localStorage.getItem(GENERATION)) || 0) >= generation;
      } catch (e) {
        return true;  // no storage to wait for
      }
    };
    return new Promise((resolve) => {
      const done = () => { window.removeEventListener('storage', look); resolve(); };
      const look = () => { if (shown()) done(); };
      window.addEventListener('storage', look);
      setTimeout(done, 1000);
      look();
    });
  }
  function moveGeneration(generation) {
    try {
      localStorage.setItem(GENERATION, String(generation));
    } catch (e) {
      return Promise.resolve();  // no room: IndexedDB keeps the generation tabs can already see
    }
    return generationTransaction('readwrite').then((t) => new Promise((resolve) => {
      t.objectStore('records').put(generation, 'generation');
      t.oncomplete = t.onerror = t.onabort = () => resolve();
    })).catch(() => {});
  }
  // Another tab of the site stored records: the game reads them again. A program not started yet
  // reads them as it starts.
  window.addEventListener('storage', (e) => {
    if (!defined) return;
    if (e.key === null || e.key.startsWith(defined.recordKeyPrefix)) post(defined.events.recordsChanged, 0, 0);
  });

  function quit() {
    ended = true;
    setCountdown(0, 0);
    queue = [];
    window.close();
    $('window').hidden = true;
    ranking.hidden = true;
    $('ended').hidden = false;
  }
  $('restart').addEventListener('click', () => location.reload());
  $('reload').addEventListener('click', () => location.reload());

  // Whether the program takes events: started, faces made, records read, the saved game resumed.
  let running = false;
  function run() {
    running = true;
    setTimeout(() => whenIdle(keepOffline), OFFLINE_COPY_DELAY_MS);
    // A deal link opens its deal as practice, in place of a game resumed, as the first input:
    // before anything the player did while the program loaded.
    if (askedDeal()) queue.unshift({ kind: defined.events.askedDeal, a: 0, b: 0 });
    handOver();
  }

  // The events go to the program one at a time, never from inside a call of the program's, and
  // each that takes the records' turn only once the turn is held: those behind it wait.
  let handing = false;
  function handOver() {
    if (!running || handing) return;
    handing = true;
    queueMicrotask(async () => {
      try {
        while (queue.length && !ended) {
          const e = queue.shift();
          const handle = () => window.Module._tavrel_event(e.kind, e.a, e.b);
          if (takesRecordsTurn(e)) await inRecordsTurn(handle);
          else handle();
        }
      } finally {
        handing = false;
      }
    });
  }

  // The program's timer: a Woken event behind what came before it runs out.
  function startTimer(timer, ms) {
    setTimeout(() => post(defined.events.woken, timer, 0), ms);
  }

  // The service worker keeps the whole site for playing offline. Its install downloads and stores
  // the whole site again: begun as soon as the game runs, on a machine of two cores it takes the
  // processor from a first deal asked for at once. It is registered a few seconds after the game
  // runs, when the page has nothing else to do.
  const OFFLINE_COPY_DELAY_MS = 3000;
  function whenIdle(work) {
    if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 2000 });
    else setTimeout(work, 200);
  }
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy: ' + e.message));
  }

  // The first use of the page's storage waits for the browser to open it. Done here, the wait
  // overlaps the program's download and compilation instead of delaying the first board.
  function openStorage() {
    try {
      return window.localStorage.length;
    } catch (e) {
      return 0;  // no storage: the program finds out when it reads the records
    }
  }

  // The saved game's lock, which the page's head asked for (1 claimed, 0 not, -1 not known yet).
  let savedGameClaim = -1;
  const savedGameClaimed = window.tavrelSavedGameClaim.then((claimed) => (savedGameClaim = claimed));
  // The program asks to hear of the answer when it needs it before it has come.
  let claimAsked = false;
  function askForSavedGameClaim() {
    if (claimAsked) return;
    claimAsked = true;
    savedGameClaimed.then(() => window.Module._tavrel_saved_game_claimed());
  }

  // The program starts from the module the page's head began to compile.
  function instantiateWasm(imports, receive) {
    window.tavrelModule
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((e) => cannotStart(e));
    return {};
  }

  // A program that does not load cannot give the page its texts: the page says so in both of
  // the game's languages, in the page and on the console, instead of staying blank.
  function cannotStart(error) {
    const message = $('failed').querySelector('p').textContent + ' (' + (error && error.message || error) + ')';
    console.error(message);
    $('window').hidden = true;
    ranking.hidden = true;
    $('failed').hidden = false;
  }

  window.Module = {
    instantiateWasm: instantiateWasm,
    page: {
      askedLanguage: askedLanguage,
      askedDeal: askedDeal,
      browserLanguages: browserLanguages,
      setText: (name, text) => { texts[name] = text; },
      showWindow: showWindow,
      run: run,
      running: () => running,
      startTimer: startTimer,
      openBox: openBox,
      openAbout: openAbout,
      boxText: boxText,
      define: define,
      putPicture: putPicture,
      setStatus: setStatus,
      setCountdown: setCountdown,
      setRankingRow: setRankingRow,
      showRanking: showRanking,
      quit: quit,
      inRecordsTurn: () => recordsTurn !== null,
      recordsStored: () => { if (recordsTurn) ++recordsTurn.stored; },
      savedGameClaim: () => savedGameClaim,
      askForSavedGameClaim: askForSavedGameClaim,
      wellFormed: wellFormed,
      setGrid: setGrid,
      setCursor: setCursor,
      announce: announce,
      notify: notify,
    },
    // For the page's tests: what the program has been told, read from outside.
    printErr: (text) => console.error(text),
  };
  openStorage();
})();
