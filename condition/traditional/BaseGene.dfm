inherited frmBaseGene: TfrmBaseGene
  Left = 0
  Top = 0
  Width = 509
  Height = 355
  BorderIcons = [biMaximize]
  Color = clBtnFace
  Font.Charset = CHINESEBIG5_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = '細明體'
  KeyPreview = True
  Position = poScreenCenter
  ShowHint = True
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnResize = FormResize
  OnShow = FormShow
  object pnlCondition: TPanel
    Left = 0
    Top = 0
    Width = 151
    Height = 312
    Align = alLeft
    BevelOuter = bvNone
    TabOrder = 0
    Visible = False
    object lblCondition: TLabel
      Left = 0
      Top = 0
      Width = 151
      Height = 17
      Align = alTop
      AutoSize = False
      Caption = ' 條件方案'
      Color = clActiveCaption
      Font.Color = clCaptionText
      ParentColor = False
      Layout = tlCenter
    end
    object ToolBar1: TToolBar
      Left = 0
      Top = 17
      Width = 151
      Height = 24
      ButtonHeight = 21
      ButtonWidth = 36
      Caption = 'ToolBar1'
      Flat = True
      ShowCaptions = True
      TabOrder = 0
      object btnInsert: TToolButton
        Caption = '儲存(&S)'
      end
      object btnOpen: TToolButton
        Caption = '開啟(&O)'
        OnClick = btnOpenClick
      end
      object btnDelete: TToolButton
        Caption = '刪除(&D)'
        OnClick = btnDeleteClick
      end
      object ToolButton1: TToolButton
        Caption = 'ViewIcon'
        DropdownMenu = mnList
        Style = tbsDropDown
        OnClick = ToolButton1Click
      end
    end
    object lstCondition: TListView
      Left = 0
      Top = 41
      Width = 151
      Height = 271
      Align = alClient
      LargeImages = ImageList1
      PopupMenu = muOperation
      SmallImages = ImageList2
      SortType = stText
      TabOrder = 1
      ViewStyle = vsIcon
      OnDblClick = btnOpenClick
      OnEdited = lstConditionEdited
    end
  end
  object Splitter1: TSplitter
    Left = 151
    Top = 0
    Width = 3
    Height = 312
    Visible = False
  end
  object USERPAN03: TPanel
    Left = 321
    Top = 0
    Width = 188
    Height = 312
    Align = alRight
    BevelOuter = bvNone
    TabOrder = 3
    Visible = False
    object USERPAN01: TPanel
      Left = 0
      Top = 0
      Width = 188
      Height = 20
      Align = alTop
      BevelOuter = bvNone
      Caption = '使用者自訂條件式'
      Color = clActiveCaption
      Font.Color = clCaptionText
      TabOrder = 0
    end
    object USERPAN02: TPanel
      Left = 0
      Top = 20
      Width = 188
      Height = 26
      Align = alTop
      BevelOuter = bvNone
      TabOrder = 1
      object USERF2004: TF2Button
        Left = 4
        Top = 2
        Width = 22
        Height = 22
        Hint = '清除畫面選項內容'
        Flat = True
        GlyphIndex = 47
        OnClick = USERF2004Click
      end
      object USERF201: TF2Button
        Left = 28
        Top = 2
        Width = 22
        Height = 22
        Hint = '儲存'
        Flat = True
        GlyphIndex = 85
        OnClick = USERF201Click
      end
      object USERF202: TF2Button
        Left = 52
        Top = 2
        Width = 22
        Height = 22
        Hint = '刪除自訂'
        Flat = True
        GlyphIndex = 4
        OnClick = USERF202Click
      end
    end
    object USERLV01: TListView
      Left = 0
      Top = 46
      Width = 188
      Height = 266
      Hint = '在清單上連按兩下滑鼠左鍵,'#13#10'或按滑鼠右鍵選擇「顯示條件內容」,'#13#10'即可將自訂條件帶入畫面'
      Align = alClient
      Columns = <
        item
          Caption = '代號'
          Width = 45
        end
        item
          Caption = '名稱'
          Width = 55
        end
        item
          Caption = '共用'
          Width = 38
        end
        item
          Caption = '擁有者'
          Width = 60
        end>
      PopupMenu = muOperation
      ReadOnly = True
      RowSelect = True
      TabOrder = 0
      ViewStyle = vsReport
      OnDblClick = USERLV01DblClick
    end
  end
  object pgOption: TExtPageControl
    Left = 154
    Top = 0
    Width = 347
    Height = 312
    Hint = '請輸入選項條件'
    ActivePage = tsOption1
    Align = alClient
    TabOrder = 1
    OnChange = pgOptionChange
    OnChanging = pgOptionChanging
    object tsOption1: TTabSheet
      Caption = '基本選項'
    end
    object tsOption2: TTabSheet
      Caption = '系統選項'
      OnShow = tsOption2Show
      object lblToday: TDBLabel
        Left = 8
        Top = 12
        Caption = '製表日期'
        FocusControl = edPrintDate
      end
      object edPrintDate: TMaskEdit
        Left = 60
        Top = 8
        Width = 85
        Height = 21
        Hint = '[F2]日期快手'
        TabOrder = 0
      end
      object btnPrintDate: TF2Button
        Left = 145
        Top = 8
        Width = 21
        Height = 21
        Hint = '日期快手'
        F2Control = edPrintDate
        GlyphIndex = 9
      end
    end
  end
  object Panel1: TPanel
    Left = 0
    Top = 312
    Width = 501
    Height = 43
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object btnOk: TBitBtn
      Left = 326
      Top = 9
      Width = 75
      Height = 25
      Caption = '確定'
      TabOrder = 0
      OnClick = btnOkClick
    end
    object btnCancel: TBitBtn
      Left = 412
      Top = 9
      Width = 75
      Height = 25
      Cancel = True
      Caption = '取消'
      ModalResult = 2
      TabOrder = 1
      OnClick = btnCancelClick
    end
    object USERBTN01: TBitBtn
      Left = 8
      Top = 9
      Width = 75
      Height = 25
      Hint = '顯示使用者自訂條件式畫面'
      Caption = '自訂'
      TabOrder = 2
      OnClick = USERBTN01Click
    end
    object USERBTN02: TBitBtn
      Left = 8
      Top = 9
      Width = 75
      Height = 25
      Hint = '隱藏使用者自訂條件式畫面'
      Caption = '隱藏'
      TabOrder = 3
      Visible = False
      OnClick = USERBTN02Click
    end
  end
  object MainMidas: TSocketConnection
  end
  object ObjBroker: TSimpleObjectBroker
  end
  object ClientDataSet1: TClientDataSet
    IndexDefs = <
      item
        Name = 'Index1'
        Fields = 'NCONDITION;CREATOR;PROGRAMME'
      end>
    IndexName = 'Index1'
    ProviderName = 'pvdConSave'
    RemoteServer = MainMidas
  end
  object muOperation: TPopupMenu
    object N1: TMenuItem
      Caption = '顯示條件內容'
      OnClick = USERLV01DblClick
    end
    object N2: TMenuItem
      Caption = '刪 除'
      ShortCut = 16430
      OnClick = USERF202Click
    end
    object N3: TMenuItem
      Caption = '刪除(&D)'
      Visible = False
      OnClick = btnDeleteClick
    end
  end
  object mnList: TPopupMenu
    object N7: TMenuItem
      Caption = '大型圖示(&G)'
      Checked = True
      RadioItem = True
      OnClick = ViewIconExecute
    end
    object N8: TMenuItem
      Caption = '小型圖示(&M)'
      RadioItem = True
      OnClick = ViewSmallIconExecute
    end
    object N9: TMenuItem
      Caption = '清單(&L)'
      RadioItem = True
      OnClick = ViewListExecute
    end
    object N10: TMenuItem
      Caption = '詳細資料(&D)'
      RadioItem = True
      OnClick = ViewReportExecute
    end
  end
  object ImageList1: TImageList
    Height = 32
    Width = 32
  end
  object ImageList2: TImageList
  end
end
